package com.quorlen.sdk;

import com.quorlen.engine.HostBridge;

/** The callbacks the game listens for, by the names of its receiving objects and methods. */
public final class GameMessages {
    private GameMessages() {}

    public static final String PLATFORM = "AndroidHandler";
    public static final String ADS = "AdsVivoHandler";

    /** Safe from any thread: the game delivers it on its own thread between frames. */
    public static void send(String object, String method, String message) {
        HostBridge.SendMessage(object, method, message == null ? "" : message);
    }
}

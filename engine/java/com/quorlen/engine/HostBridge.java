package com.quorlen.engine;

/**
 * The host's way into the game: a message for a game object by name, to a method by name,
 * with one string. Safe from any thread; the game queues it and delivers it on its main thread
 * between frames. The native side is registered when the game's library is loaded.
 */
public final class HostBridge {
    private HostBridge() {}

    public static native void SendMessage(String objectName, String methodName, String message);
}

package com.quorlen.sdk;

import com.quorlen.engine.HostBridge;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;

/**
 * Test stand-in of the host activity: every static method the game may call records its name
 * and arguments (with the Java types they arrived as); scripted replies go back through the
 * real HostBridge, from the calling thread or from a thread of their own.
 */
public final class MainActivity {
    private MainActivity() {}

    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String[]> replies = new HashMap<>();
    private static final Map<String, Boolean> answers = new HashMap<>();

    // ---- the host's static methods ----------------------------------------------------------

    public static void ExitGame() { record("ExitGame"); }
    public static void GotoMarket() { record("GotoMarket"); }
    public static void UpdatePlayerData(int maxLevel, float totalCash, boolean addAdCount) {
        record("UpdatePlayerData", maxLevel, totalCash, addAdCount);
    }
    public static void GetPlayerData() { record("GetPlayerData"); }
    public static void GetWithdrawConfig() { record("GetWithdrawConfig"); }
    public static void GetWithdrawRecord() { record("GetWithdrawRecord"); }
    public static void Withdraw(int degree) { record("Withdraw", degree); }
    public static void BindVxWx() { record("BindVxWx"); }

    public static void ShowBanner(String sceneId, String position) { record("ShowBanner", sceneId, position); }
    public static void HideBanner() { record("HideBanner"); }
    public static void ShowNativeOrImageInter(String sceneId) { record("ShowNativeOrImageInter", sceneId); }
    public static void ShowNativeOrInters(String sceneId) { record("ShowNativeOrInters", sceneId); }
    public static boolean IsRewardVideoReady() { return answer("IsRewardVideoReady"); }
    public static void ShowRewardVideo(String sceneId) { record("ShowRewardVideo", sceneId); }
    public static void ConfirmPermission() { record("ConfirmPermission"); }
    public static void HideLogo() { record("HideLogo"); }
    public static boolean IsNativeOrImageInterReady() { return answer("IsNativeOrImageInterReady"); }
    public static boolean IsNativeOrIntersReady() { return answer("IsNativeOrIntersReady"); }
    public static boolean IsFloatReady() { return answer("IsFloatReady"); }
    public static void ShowFloat(String sceneId) { record("ShowFloat", sceneId); }
    public static void HideFloat() { record("HideFloat"); }
    public static boolean IsNativeAdReady() { return answer("IsNativeAdReady"); }
    public static void ShowNativeAd(String id, int x, int y, int width, int height) {
        record("ShowNativeAd", id, x, y, width, height);
    }
    public static void HideNativeAd() { record("HideNativeAd"); }

    public static void TASDKTrack(String key, HashMap<String, String> properties) { record("TASDKTrack", key, properties); }
    public static void TASDKUserSetValue(String key, float value) { record("TASDKUserSetValue", key, value); }
    public static void TASDKUserAddValue(String key, float value) { record("TASDKUserAddValue", key, value); }
    public static void TASDKUserSetOnce(HashMap<String, String> properties) { record("TASDKUserSetOnce", properties); }
    public static void TASDKUserSetProperties(HashMap<String, String> properties) {
        record("TASDKUserSetProperties", properties);
    }
    public static void TASDKUserAddProperties(HashMap<String, String> properties) {
        record("TASDKUserAddProperties", properties);
    }
    public static void SendEventMaxLevel(int level) { record("SendEventMaxLevel", level); }
    public static void SendEventCash(float amount) { record("SendEventCash", amount); }

    // ---- test controls (not part of the host) -------------------------------------------------

    /** Every call recorded since the last take, as a JSON array (ASCII only), and forgets them. */
    public static synchronized String takeCalls() {
        StringBuilder out = new StringBuilder("[");
        for (int i = 0; i < calls.size(); ++i) out.append(i == 0 ? "" : ",").append(calls.get(i));
        calls.clear();
        return out.append("]").toString();
    }

    public static synchronized void reset() {
        calls.clear();
        replies.clear();
        answers.clear();
    }

    /** What a boolean probe answers from now on (false until set). */
    public static synchronized void setAnswer(String probe, boolean value) { answers.put(probe, value); }

    /**
     * When the game next calls hostMethod, the host answers with callback(payload) to object,
     * from inside the call or from a new thread.
     */
    public static synchronized void replyOn(String hostMethod, String object, String callback, String payload,
                                            boolean fromOtherThread) {
        replies.put(hostMethod, new String[] {object, callback, payload, fromOtherThread ? "thread" : "inline"});
    }

    /** Sends one message now, from the calling thread. */
    public static void send(String object, String method, String payload) {
        HostBridge.SendMessage(object, method, payload);
    }

    /** Sends count messages "prefix:t:i" from each of threads threads at once; returns when all are sent. */
    public static void sendFromThreads(String object, String method, String prefix, int threads, int count)
            throws InterruptedException {
        Thread[] senders = new Thread[threads];
        for (int t = 0; t < threads; ++t) {
            final int id = t;
            senders[t] = new Thread(() -> {
                for (int i = 0; i < count; ++i) HostBridge.SendMessage(object, method, prefix + ":" + id + ":" + i);
            });
        }
        for (Thread s : senders) s.start();
        for (Thread s : senders) s.join();
    }

    /** A host method that fails, to see the game survive a Java exception. */
    public static void Explode(String why) { throw new IllegalStateException(why); }

    /** Java threads alive now (the bridge must not leave the threads it attached behind). */
    public static int liveThreads() { return Thread.activeCount(); }

    // ---- recording ----------------------------------------------------------------------------

    private static boolean answer(String probe) {
        boolean value;
        synchronized (MainActivity.class) {
            value = answers.getOrDefault(probe, false);
        }
        record(probe);
        return value;
    }

    private static void record(String method, Object... args) {
        StringBuilder entry = new StringBuilder("{\"method\":").append(quote(method));
        entry.append(",\"thread\":").append(quote(Thread.currentThread().getName()));
        entry.append(",\"args\":[");
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) entry.append(',');
            entry.append(describe(args[i]));
        }
        entry.append("]}");
        String[] reply;
        synchronized (MainActivity.class) {
            calls.add(entry.toString());
            reply = replies.remove(method);
        }
        if (reply == null) return;
        Runnable send = () -> HostBridge.SendMessage(reply[0], reply[1], reply[2]);
        if (reply[3].equals("thread")) {
            Thread t = new Thread(send);
            t.start();
            try {
                t.join();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        } else {
            send.run();
        }
    }

    // {"type":..., "value":...}: ints and floats as Java prints them, maps as objects (sorted).
    private static String describe(Object arg) {
        if (arg == null) return "{\"type\":\"null\"}";
        String type = arg.getClass().getName();
        String value;
        if (arg instanceof String) {
            value = quote((String) arg);
        } else if (arg instanceof Map) {
            StringBuilder map = new StringBuilder("{");
            boolean first = true;
            for (Map.Entry<?, ?> e : new TreeMap<>((Map<?, ?>) arg).entrySet()) {
                map.append(first ? "" : ",").append(quote(String.valueOf(e.getKey()))).append(':');
                map.append(e.getValue() instanceof String ? quote((String) e.getValue()) : "null");
                first = false;
            }
            value = map.append("}").toString();
        } else {
            value = quote(String.valueOf(arg));
        }
        return "{\"type\":" + quote(type) + ",\"value\":" + value + "}";
    }

    // JSON string with every character outside printable ASCII escaped as \\uXXXX (UTF-16 units),
    // so the text reaches the test unchanged whatever the bridge's string conversion does.
    private static String quote(String s) {
        StringBuilder out = new StringBuilder("\"");
        for (int i = 0; i < s.length(); ++i) {
            char c = s.charAt(i);
            if (c == '"' || c == '\\') out.append('\\').append(c);
            else if (c >= 0x20 && c < 0x7f) out.append(c);
            else out.append(String.format("\\u%04x", (int) c));
        }
        return out.append('"').toString();
    }
}

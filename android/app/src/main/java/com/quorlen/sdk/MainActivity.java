package com.quorlen.sdk;

import android.os.Bundle;
import android.system.ErrnoException;
import android.system.Os;
import android.util.Log;
import java.io.BufferedReader;
import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.util.HashMap;
import org.libsdl.app.SDLActivity;

/**
 * The host activity: SDL's activity running the game's native library, plus the static methods
 * the game calls (by these exact names and signatures) for the platform account, the withdrawal
 * server, adverts and analytics. Each forwards to the installed {@link HostServices}.
 */
public class MainActivity extends SDLActivity {
    private static final String TAG = "WaterSortHost";
    private static volatile HostServices services;

    /** A channel build's partner-SDK services; call before the game starts (Application.onCreate). */
    public static void setServices(HostServices s) { services = s; }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        if (services == null) services = new OfflineServices(this);
        unpackContent();
        useSystemCjkFont();
        super.onCreate(savedInstanceState);
    }

    @Override
    protected String[] getLibraries() {
        return new String[] {"c++_shared", "SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "main"};
    }

    @Override
    protected String[] getArguments() {
        return new String[] {"--data-dir", new File(getFilesDir(), "data").getPath(),
                             "--content-dir", contentDir().getPath()};
    }

    private File contentDir() { return new File(getFilesDir(), "content"); }

    // The game reads its content from files: copy assets/content out once per app version.
    private void unpackContent() {
        File root = contentDir();
        File stamp = new File(root, ".version");
        String version = String.valueOf(installTime());
        if (readText(stamp).equals(version)) return;
        try (BufferedReader list = new BufferedReader(
                 new InputStreamReader(getAssets().open("content/files.txt"), StandardCharsets.UTF_8))) {
            String name;
            byte[] buffer = new byte[64 * 1024];
            while ((name = list.readLine()) != null) {
                if (name.isEmpty() || name.contains("..")) continue;
                File out = new File(root, name);
                File parent = out.getParentFile();
                if (parent != null && !parent.isDirectory() && !parent.mkdirs()) throw new IOException("cannot create " + parent);
                try (InputStream in = getAssets().open("content/" + name); OutputStream o = new FileOutputStream(out)) {
                    int n;
                    while ((n = in.read(buffer)) > 0) o.write(buffer, 0, n);
                }
            }
            try (OutputStream o = new FileOutputStream(stamp)) {
                o.write(version.getBytes(StandardCharsets.UTF_8));
            }
        } catch (IOException e) {
            Log.e(TAG, "cannot unpack the game's content", e);
        }
    }

    // Changes with every install or update of the app.
    private long installTime() {
        try {
            return getPackageManager().getPackageInfo(getPackageName(), 0).lastUpdateTime;
        } catch (android.content.pm.PackageManager.NameNotFoundException e) {
            return 0;
        }
    }

    private static String readText(File f) {
        try (BufferedReader in = new BufferedReader(new InputStreamReader(new java.io.FileInputStream(f), StandardCharsets.UTF_8))) {
            String line = in.readLine();
            return line == null ? "" : line;
        } catch (IOException e) {
            return "";
        }
    }

    // The game's texts include Chinese: the system's CJK font (WATERSORT_FONT=path[:face]).
    private static void useSystemCjkFont() {
        for (String font : new String[] {"/system/fonts/NotoSansCJK-Regular.ttc", "/system/fonts/DroidSansFallback.ttf"}) {
            if (new File(font).exists()) {
                try {
                    Os.setenv("WATERSORT_FONT", font, true);
                } catch (ErrnoException e) {
                    Log.w(TAG, "cannot set the font", e);
                }
                return;
            }
        }
    }

    // ---- called by the game (AndroidHandler, AdsVivoHandler, AnalyticsVivoHandler) ------------

    public static void ExitGame() { services.exitGame(); }
    public static void GotoMarket() { services.gotoMarket(); }
    public static void UpdatePlayerData(int maxLevel, float totalCash, boolean addAdCount) {
        services.updatePlayerData(maxLevel, totalCash, addAdCount);
    }
    public static void GetPlayerData() { services.getPlayerData(); }
    public static void GetWithdrawConfig() { services.getWithdrawConfig(); }
    public static void GetWithdrawRecord() { services.getWithdrawRecord(); }
    public static void Withdraw(int degree) { services.withdraw(degree); }
    public static void BindVxWx() { services.bindVxWx(); }

    public static void ShowBanner(String sceneId, String position) { services.showBanner(sceneId, position); }
    public static void HideBanner() { services.hideBanner(); }
    public static void ShowNativeOrImageInter(String sceneId) { services.showNativeOrImageInter(sceneId); }
    public static void ShowNativeOrInters(String sceneId) { services.showNativeOrInters(sceneId); }
    public static boolean IsRewardVideoReady() { return services.isRewardVideoReady(); }
    public static void ShowRewardVideo(String sceneId) { services.showRewardVideo(sceneId); }
    public static void ConfirmPermission() { services.confirmPermission(); }
    public static void HideLogo() { services.hideLogo(); }
    public static boolean IsNativeOrImageInterReady() { return services.isNativeOrImageInterReady(); }
    public static boolean IsNativeOrIntersReady() { return services.isNativeOrIntersReady(); }
    public static boolean IsFloatReady() { return services.isFloatReady(); }
    public static void ShowFloat(String sceneId) { services.showFloat(sceneId); }
    public static void HideFloat() { services.hideFloat(); }
    public static boolean IsNativeAdReady() { return services.isNativeAdReady(); }
    public static void ShowNativeAd(String id, int x, int y, int width, int height) {
        services.showNativeAd(id, x, y, width, height);
    }
    public static void HideNativeAd() { services.hideNativeAd(); }

    public static void TASDKTrack(String key, HashMap<String, String> properties) { services.track(key, properties); }
    public static void TASDKUserSetValue(String key, float value) { services.userSetValue(key, value); }
    public static void TASDKUserAddValue(String key, float value) { services.userAddValue(key, value); }
    public static void TASDKUserSetOnce(HashMap<String, String> properties) { services.userSetOnce(properties); }
    public static void TASDKUserSetProperties(HashMap<String, String> properties) {
        services.userSetProperties(properties);
    }
    public static void TASDKUserAddProperties(HashMap<String, String> properties) {
        services.userAddProperties(properties);
    }
    public static void SendEventMaxLevel(int level) { services.sendEventMaxLevel(level); }
    public static void SendEventCash(float amount) { services.sendEventCash(amount); }
}

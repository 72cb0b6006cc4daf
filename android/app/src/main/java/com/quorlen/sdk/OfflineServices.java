package com.quorlen.sdk;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import android.util.Log;
import java.util.HashMap;

/**
 * The host services of a build without the partner SDKs: the store page and leaving the game
 * work; every server request is answered as failed (the game then changes nothing), no advert is
 * ever ready, and analytics go to the device log only.
 */
final class OfflineServices implements HostServices {
    private static final String TAG = "WaterSortHost";
    private static final String NO_SERVER = "no withdrawal server in this build";
    private final Activity activity;

    OfflineServices(Activity activity) { this.activity = activity; }

    @Override public void exitGame() { activity.runOnUiThread(activity::finishAffinity); }

    @Override public void gotoMarket() {
        Uri page = Uri.parse("market://details?id=" + activity.getPackageName());
        activity.runOnUiThread(() -> {
            try {
                activity.startActivity(new Intent(Intent.ACTION_VIEW, page));
            } catch (ActivityNotFoundException e) {
                Log.w(TAG, "no app store on this device");
            }
        });
    }

    @Override public void updatePlayerData(int maxLevel, float totalCash, boolean addAdCount) {
        Log.i(TAG, "UpdatePlayerData " + maxLevel + " " + totalCash + " " + addAdCount + " (not sent: " + NO_SERVER + ")");
    }
    @Override public void getPlayerData() { GameMessages.send(GameMessages.PLATFORM, "OnGetPlayerDataFailed", NO_SERVER); }
    @Override public void getWithdrawConfig() {
        GameMessages.send(GameMessages.PLATFORM, "OnGetWithdrawConfigFailed", NO_SERVER);
    }
    @Override public void getWithdrawRecord() {
        GameMessages.send(GameMessages.PLATFORM, "OnGetWithdrawRecordFailed", NO_SERVER);
    }
    @Override public void withdraw(int degree) { GameMessages.send(GameMessages.PLATFORM, "OnWithdrawFailed", NO_SERVER); }
    @Override public void bindVxWx() { Log.i(TAG, "BindVxWx: no WeChat binding in this build"); }

    @Override public void showBanner(String sceneId, String position) { Log.i(TAG, "ShowBanner " + sceneId + " " + position); }
    @Override public void hideBanner() {}
    @Override public void showNativeOrImageInter(String sceneId) { Log.i(TAG, "no interstitial for " + sceneId); }
    @Override public void showNativeOrInters(String sceneId) { Log.i(TAG, "no full-screen video for " + sceneId); }
    @Override public boolean isRewardVideoReady() { return false; }
    @Override public void showRewardVideo(String sceneId) { Log.i(TAG, "no rewarded video for " + sceneId); }
    // The player accepted the terms: the game reloads its cash rules (which fail here, harmlessly).
    @Override public void confirmPermission() { GameMessages.send(GameMessages.PLATFORM, "MyPermissionCallBack", ""); }
    @Override public void hideLogo() {}
    @Override public boolean isNativeOrImageInterReady() { return false; }
    @Override public boolean isNativeOrIntersReady() { return false; }
    @Override public boolean isFloatReady() { return false; }
    @Override public void showFloat(String sceneId) {}
    @Override public void hideFloat() {}
    @Override public boolean isNativeAdReady() { return false; }
    @Override public void showNativeAd(String id, int x, int y, int width, int height) {}
    @Override public void hideNativeAd() {}

    @Override public void track(String event, HashMap<String, String> properties) { Log.d(TAG, event + " " + properties); }
    @Override public void userSetValue(String key, float value) { Log.d(TAG, "set " + key + "=" + value); }
    @Override public void userAddValue(String key, float value) { Log.d(TAG, "add " + key + "+" + value); }
    @Override public void userSetOnce(HashMap<String, String> properties) { Log.d(TAG, "set once " + properties); }
    @Override public void userSetProperties(HashMap<String, String> properties) { Log.d(TAG, "set " + properties); }
    @Override public void userAddProperties(HashMap<String, String> properties) { Log.d(TAG, "add " + properties); }
    @Override public void sendEventMaxLevel(int level) { Log.d(TAG, "max level " + level); }
    @Override public void sendEventCash(float amount) { Log.d(TAG, "cash " + amount); }
}

package com.quorlen.sdk;

import java.util.HashMap;

/**
 * What the host activity does for the game: the partner platform's account and withdrawal
 * server, the advert network and the analytics service. The game calls these through
 * MainActivity's static methods; replies go back with {@link GameMessages}. A channel build
 * installs its own implementation over the partner SDKs with MainActivity.setServices.
 */
public interface HostServices {
    void exitGame();
    void gotoMarket();
    void updatePlayerData(int maxLevel, float totalCash, boolean addAdCount);
    void getPlayerData();
    void getWithdrawConfig();
    void getWithdrawRecord();
    void withdraw(int degree);
    void bindVxWx();

    void showBanner(String sceneId, String position);
    void hideBanner();
    void showNativeOrImageInter(String sceneId);
    void showNativeOrInters(String sceneId);
    boolean isRewardVideoReady();
    void showRewardVideo(String sceneId);
    void confirmPermission();
    void hideLogo();
    boolean isNativeOrImageInterReady();
    boolean isNativeOrIntersReady();
    boolean isFloatReady();
    void showFloat(String sceneId);
    void hideFloat();
    boolean isNativeAdReady();
    void showNativeAd(String id, int x, int y, int width, int height);
    void hideNativeAd();

    void track(String event, HashMap<String, String> properties);
    void userSetValue(String key, float value);
    void userAddValue(String key, float value);
    void userSetOnce(HashMap<String, String> properties);
    void userSetProperties(HashMap<String, String> properties);
    void userAddProperties(HashMap<String, String> properties);
    void sendEventMaxLevel(int level);
    void sendEventCash(float amount);
}

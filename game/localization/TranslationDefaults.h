/*
 * Pairs each translation key the code uses with the text to show when the current language has
 * none for it. Code that sets one text takes a single constant, while ALL gives the whole set to
 * code that must walk through it. Numbered placeholders such as {0} stay in the texts until the
 * caller fills them, so a translation of the key has to carry the same ones.
 */
#pragma once
// The translation keys the code sets, with their default (Chinese) texts. The packaged tables under
// content/data/translations/ translate the same keys.
namespace Common::Localization {

// Holds plain pointers and owns nothing; the string literals used below live as long as the
// program.
struct KeyAndDefault {
    const char* key;
    const char* defaultText;
};

class TranslationDefaults {
public:
    static constexpr KeyAndDefault OK = {"ok", "好的"};
    // Shares its key with OK and differs only in the default. A translation of "ok" therefore
    // replaces both texts, and code that walks ALL meets this key twice.
    static constexpr KeyAndDefault OK_TOOL_POPUP = {"ok", "好"};
    static constexpr KeyAndDefault CANCEL = {"cancel", "取消"};
    static constexpr KeyAndDefault SHOP_BUY = {"shop.buy", "购买"};
    static constexpr KeyAndDefault CHOOSE_GARAGE_BUY = {"choosegarage.buy", "你想买这个车库吗 {0}$?"};
    static constexpr KeyAndDefault TOOL_APPEAR_INFO = {"tool.appear.info", "新工具出现在你的车库里"};
    static constexpr KeyAndDefault TUTORIAL_POPUP_FIRST = {"tutorial.popup.first",
                                                           "客户说左后轮需要维修。找到它并点击它开始修复"};
    static constexpr KeyAndDefault TUTORIAL_POPUP_SECOND = {
        "tutorial.popup.second", "现在你需要找出，哪个部分已经坏了。点击每个部件并检查其状况！"};
    static constexpr KeyAndDefault TUTORIAL_TAP_PART = {"tutorial.tap.part", "点击零件进行分析"};
    static constexpr KeyAndDefault TUTORIAL_TAP_AREA = {"tutorial.tap.area", "点击区域进行分析"};
    // The key is the one the hint has always had; its default was empty, so the hint showed nothing.
    static constexpr KeyAndDefault TUTORIAL_AREA_EMPTY = {"点击返回按钮以安装最后未安装的部件",
                                                          "点击返回按钮装回最后卸下的零件"};
    static constexpr KeyAndDefault UNMOUNT_NEED = {"unmount.need", "先卸载 {0}!"};
    static constexpr KeyAndDefault GAMEPLAY_SURRENDER = {
        "gameplay.surrender", "你想辞职吗？你不会得到任何钱，你可能会失去你的声誉"};
    // Both placeholders have to be filled. As they are numbered, a translation may put {1} before
    // {0}.
    static constexpr KeyAndDefault REPLACE_DELIVERY_DETAILS = {"replace.delivery.details",
                                                               "x{0} (交货时间 {1})"};
    // The dollar sign is plain text in front of the placeholder: 5 gives "($5)".
    static constexpr KeyAndDefault REPLACE_GET_INSTANTLY = {"replace.get.instantly", "现在获取! (${0})"};
    static constexpr KeyAndDefault REPLACE_PART_FIXED = {"replace.part.fixed", "部分已修复！"};
    static constexpr KeyAndDefault SCORE_SECONDS = {"score.seconds", "{0} 秒"};
    static constexpr KeyAndDefault SCORE_BONUS = {"score.bonus", "+{0} 分"};
    static constexpr KeyAndDefault SCORE_POINTS = {"score.points", "{0} 分"};
    static constexpr KeyAndDefault SUCCESS_REWARD = {"success.reward", "+{0}"};
    // The percent sign is part of the text, so the value must already be on a scale of 100: 40
    // gives "40%", where 0.4 would give "0.4%".
    static constexpr KeyAndDefault MINIGAME_PROGRESS = {"minigame.progress", "已清洁 {0}%"};
    static constexpr KeyAndDefault TESTDRIVE_LEAVE = {"testdrive.leave", "你确定要离开吗?"};
    static constexpr KeyAndDefault TESTDRIVE_DISTANCE = {"testdrive.distance", "Distance"};
    static constexpr KeyAndDefault CROSSPROMO_HEADER = {"crosspromo.header", "SEE OTHER GAMES"};

    // Kept by hand: a constant added above is not part of the list until it is named here too.
    static constexpr KeyAndDefault ALL[] = {
        OK,
        OK_TOOL_POPUP,
        CANCEL,
        SHOP_BUY,
        CHOOSE_GARAGE_BUY,
        TOOL_APPEAR_INFO,
        TUTORIAL_POPUP_FIRST,
        TUTORIAL_POPUP_SECOND,
        TUTORIAL_TAP_PART,
        TUTORIAL_TAP_AREA,
        TUTORIAL_AREA_EMPTY,
        UNMOUNT_NEED,
        GAMEPLAY_SURRENDER,
        REPLACE_DELIVERY_DETAILS,
        REPLACE_GET_INSTANTLY,
        REPLACE_PART_FIXED,
        TESTDRIVE_LEAVE,
        TESTDRIVE_DISTANCE,
        CROSSPROMO_HEADER,
        SCORE_SECONDS,
        SCORE_BONUS,
        SCORE_POINTS,
        SUCCESS_REWARD,
        MINIGAME_PROGRESS,
    };
};

}  // namespace Common::Localization

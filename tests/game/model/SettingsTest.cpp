/*
 * Exercises the typed key-value store behind the model, the description that declares its keys,
 * and the loader that fills a store from preferences. A description keeps one type per key along
 * with a Settings of defaults, and the loader goes by those declarations to decide which prefixed
 * entries to read. The tests build these objects directly, without an engine runtime.
 */
#include <gtest/gtest.h>

#include "engine/platform/Prefs.h"
#include "game/model/KeyNotFoundException.h"
#include "game/model/ModelDescription.h"
#include "game/model/PreferencesToSettings.h"
#include "game/model/Settings.h"

using namespace Common::Model;

TEST(SettingsTest, MapsAreIndependentAndDeleteKeyClearsEveryMap) {
    Settings s;
    s.SetInt("k", 3);
    EXPECT_FALSE(s.HasString("k"));
    EXPECT_FALSE(s.HasFloat("k"));
    // Without a fallback a missing key throws; the GetFloat overload below returns its second
    // argument instead.
    EXPECT_THROW(s.GetString("k"), KeyNotFoundException);
    EXPECT_TRUE(s.HasKey("k"));
    EXPECT_FLOAT_EQ(s.GetFloat("k", 2.5f), 2.5f);

    // Now "k" sits in both the int and the string map, so DeleteKey has to clear it from each.
    s.SetString("k", "text");
    s.SetBool("other", true);
    s.DeleteKey("k");
    EXPECT_FALSE(s.HasKey("k"));
    EXPECT_TRUE(s.HasBool("other"));
}

TEST(SettingsTest, ShallowCopyDoesNotShareMaps) {
    Settings original;
    original.SetInt("a", 1);
    Settings copy = original.ShallowCopy();
    copy.SetInt("a", 2);
    copy.SetInt("b", 3);
    EXPECT_EQ(original.GetInt("a"), 1);
    EXPECT_FALSE(original.HasInt("b"));
}

TEST(SettingsTest, ToStringListsMapsInTypeOrderAndPairsInInsertionOrder) {
    Settings s;
    s.SetBool("flag", false);
    s.SetFloat("ratio", 0.5f);
    s.SetInt("z", 1);
    s.SetInt("a", 2);
    s.SetString("name", "修车铺");
    s.SetInt("z", 7);  // an overwrite keeps its place
    // Types come out as text, int, float, bool whatever the order of the calls, and "z" stays
    // ahead of "a".
    EXPECT_EQ(s.ToString(), "name : 修车铺\nz : 7\na : 2\nratio : 0.5\nflag : False\n");
}

TEST(ModelDescriptionTest, RedeclaringAKeyReplacesItsTypeButKeepsTheOtherDefault) {
    ModelDescription d(1);
    EXPECT_EQ(d.GetIdentifier(), "1");
    d.AddDescription("x", 5);
    d.AddDescription("y", "text");
    // The type of "x" becomes FLOAT and its place before "y" is kept, but the int default 5 stays
    // readable beside the float 1.5.
    d.AddDescription("x", 1.5f);
    d.AddDescription("y", "later");

    std::vector<std::pair<std::string, ValueType>> keys(d.GetKeysAndTypes().begin(),
                                                        d.GetKeysAndTypes().end());
    EXPECT_EQ(keys, (std::vector<std::pair<std::string, ValueType>>{{"x", ValueType::FLOAT},
                                                                    {"y", ValueType::TEXT}}));
    EXPECT_EQ(d.GetDefaultSettings().GetInt("x"), 5);
    EXPECT_FLOAT_EQ(d.GetDefaultSettings().GetFloat("x"), 1.5f);
    EXPECT_EQ(d.GetDefaultSettings().GetString("y"), "later");
}

TEST(PreferencesToSettingsTest, ReadsOnlyDeclaredKeysWithTheStoreDefaults) {
    eng::Prefs prefs("");
    ModelDescription d(1);
    d.AddDescription("count", 10);
    d.AddDescription("ratio", 2.0f);
    d.AddDescription("name", "default");
    d.AddDescription("on", false);
    d.AddDescription("seven", false);

    EXPECT_FALSE(PreferencesToSettings::HasSavedModelDataFor(prefs, d));
    prefs.SetInt("has.saved.model.for.1", 1);
    EXPECT_TRUE(PreferencesToSettings::HasSavedModelDataFor(prefs, d));

    prefs.SetInt("int.prefix.count", 4);
    // Any non-zero integer reads as true, not just 1.
    prefs.SetInt("bool.prefix.seven", 7);
    prefs.SetInt("int.prefix.undeclared", 9);
    Settings s = PreferencesToSettings::Load(prefs, d);
    EXPECT_EQ(s.GetInt("count"), 4);
    EXPECT_FLOAT_EQ(s.GetFloat("ratio"), 0.0f);  // stored model without the entry: not the default
    EXPECT_EQ(s.GetString("name"), "");
    EXPECT_FALSE(s.GetBool("on"));
    EXPECT_TRUE(s.GetBool("seven"));
    EXPECT_FALSE(s.HasKey("undeclared"));
}

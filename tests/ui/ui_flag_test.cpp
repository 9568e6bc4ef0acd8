/*
 * Pins down the numbering and naming of window ids: the values and names must stay unique and
 * convert both ways, and scene fields must accept either form. The first test walks the list from
 * AllUIFlags and then checks chosen members, and the second runs text through the field parser.
 */
#include "ui/core/ui_flag.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Korvane::Qev::UIStructure {
namespace {

TEST(UIFlagTest, IdsAreDecimalDigitsReadAsHexadecimalAndNameTheirScenes) {
    const auto all = AllUIFlags();
    ASSERT_EQ(all.size(), 72u);
    std::set<std::int32_t> values;
    for (const UIFlag id : all) {
        const auto value = static_cast<std::int32_t>(id);
        values.insert(value);
        // Written in hexadecimal, every value reads as a decimal number of at most two digits.
        EXPECT_LE(value, 0x99) << UIFlagName(id);
        // For example ui_lobby is 101, which is 0x65 and so reads as 65; a low digit of A to F
        // would break the scheme.
        EXPECT_LE(value % 16, 9) << UIFlagName(id);
        EXPECT_LE(value / 16, 9) << UIFlagName(id);
        EXPECT_EQ(UIFlagFromName(UIFlagName(id)), id) << "the name is the scene name and reads back";
    }
    // The set drops duplicates, so equal sizes prove that no two ids share a value.
    EXPECT_EQ(values.size(), all.size());
    for (const std::int32_t unused : {7, 68, 83}) EXPECT_FALSE(values.contains(unused)) << unused;

    const struct {
        UIFlag id;
        std::int32_t value;
        const char* name;
    } cases[] = {
        {UIFlag::ui_none, 0, "ui_none"},
        {UIFlag::ui_ownlogin, 1, "ui_ownlogin"},
        {UIFlag::ui_building, 16, "ui_building"},
        {UIFlag::ui_map, 25, "ui_map"},
        {UIFlag::ui_inset, 32, "ui_inset"},
        {UIFlag::ui_lobby, 101, "ui_lobby"},
        {UIFlag::ui_adv_popupbox, 116, "ui_adv_popupbox"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<std::int32_t>(c.id), c.value) << c.name;
        EXPECT_EQ(UIFlagName(c.id), c.name);
    }
    // 26 is 0x1A, whose low digit is not decimal, so no id can ever have it.
    EXPECT_EQ(UIFlagName(static_cast<UIFlag>(26)), "26") << "a number that is no member names itself";
    EXPECT_FALSE(UIFlagFromName("ui_bag").has_value());
}

TEST(UIFlagTest, SceneFieldsTakeAMemberNameOrANumber) {
    Engine::FieldContext ctx;
    std::string error;
    UIFlag id = UIFlag::ui_none;
    ASSERT_TRUE(Engine::FieldParser<UIFlag>::Parse("ui_itembag", id, ctx, error)) << error;
    EXPECT_EQ(id, UIFlag::ui_itembag);
    // The text is read as plain decimal: 101 gives the value 101, not 0x101.
    ASSERT_TRUE(Engine::FieldParser<UIFlag>::Parse("101", id, ctx, error)) << error;
    EXPECT_EQ(id, UIFlag::ui_lobby);
    EXPECT_FALSE(Engine::FieldParser<UIFlag>::Parse("ui_bag", id, ctx, error));
    EXPECT_EQ(error, "'ui_bag' is no window id");
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure

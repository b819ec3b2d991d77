// Scenario words as values of each kind of member, and "Component.Member" names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Inspector.h"

namespace platform {
namespace {

// The element type sits behind a shared pointer because a FieldType cannot hold another FieldType
// by value.
FieldType ListOf(FieldType element)
{
    FieldType list = FieldType::Of(FieldKind::List);
    list.element = std::make_shared<const FieldType>(std::move(element));
    return list;
}

// Only used as a list element that must be refused. The target name is what the error text
// repeats.
FieldType Row()
{
    FieldType type = FieldType::Of(FieldKind::Record);
    type.target = "Row";
    return type;
}

FieldType Side()
{
    FieldType type = FieldType::Of(FieldKind::Enum);
    type.target = "ESide";
    // The order counts: the error for a single unknown word lists the names as they stand here,
    // "(Right, Left)".
    type.enumNames = {{0, "Right"}, {1, "Left"}};
    return type;
}

// Each word is parsed by its type and the value is formatted again, so the expected text is the
// normal form and not always the input: "2.5e1" comes back as 25. An empty word is a valid empty
// list here, while the next test shows that an Integer refuses it.
TEST(InspectorWords, EachKindTakesItsOwnWords)
{
    struct Case {
        FieldType type;
        std::string word;
        std::string value; // the value's text
    };
    const std::vector<Case> cases = {
        {FieldType::Of(FieldKind::Integer), "-12", "-12"},
        {FieldType::Of(FieldKind::Number), "2.5e1", "25"},
        {FieldType::Of(FieldKind::Bool), "false", "false"},
        {FieldType::Of(FieldKind::Text), "two words", "two words"},
        {Side(), "Left", "Left"},
        {FieldType::Of(FieldKind::Vector, 2), "1,-0.5", "[1, -0.5]"},
        {FieldType::Of(FieldKind::ObjectRef), "Level/Spawn", "Level/Spawn"},
        {FieldType::Of(FieldKind::TemplateRef), "none", "none"},
        {ListOf(FieldType::Of(FieldKind::Integer)), "3,1,2", "[3, 1, 2]"},
        {ListOf(FieldType::Of(FieldKind::Integer)), "", "[]"},
        {ListOf(Side()), "Right,Left", "[Right, Left]"},
    };
    for (const Case& c : cases) {
        // All rows share this one check, so the type and the word are printed to tell which row
        // failed.
        EXPECT_EQ(FormatFieldValue(ParseMemberValue(c.type, c.word)), c.value) << c.type.Describe() << " '" << c.word << "'";
    }
}

TEST(InspectorWords, AWordOfAnotherKind_IsRefusedSayingWhy)
{
    struct Case {
        FieldType type;
        std::string word;
        std::string error;
    };
    // A vector is checked for its count first: "1,2" has too few parts for 3, while "1,,2" has
    // three and fails on the empty middle one. In a list the error quotes the bad element and not
    // the whole word, so "1,x" complains about 'x'. The words nan and -inf are read as numbers and
    // then refused for their range, as is 1e400, which is beyond the largest double.
    const std::vector<Case> cases = {
        {FieldType::Of(FieldKind::Integer), "1.5", "'1.5' is not a whole number"},
        {FieldType::Of(FieldKind::Integer), "", "'' is not a whole number"},
        {FieldType::Of(FieldKind::Number), "3m", "'3m' is not a number"},
        {FieldType::Of(FieldKind::Number), "nan", "'nan' is out of range"},
        {FieldType::Of(FieldKind::Number), "-inf", "'-inf' is out of range"},
        {FieldType::Of(FieldKind::Number), "1e400", "'1e400' is out of range"},
        {FieldType::Of(FieldKind::Bool), "True", "'True' is not true or false"},
        {Side(), "left", "'left' is not a ESide (Right, Left)"},
        {FieldType::Of(FieldKind::Vector, 3), "1,2", "'1,2' is not 3 numbers separated by commas"},
        {FieldType::Of(FieldKind::Vector, 3), "1,,2", "'' is not a number"},
        {ListOf(FieldType::Of(FieldKind::Integer)), "1,x", "'x' is not a whole number"},
        {ListOf(Side()), "Right,Up", "'Up' is not a ESide"},
        {ListOf(Row()), "1,2", "a Row record is set in the level file"},
    };
    for (const Case& c : cases) {
        try {
            ParseMemberValue(c.type, c.word);
            // Reached only when nothing was thrown. It records the failure and lets the loop go on
            // to the next row.
            ADD_FAILURE() << c.type.Describe() << " took '" << c.word << "'";
        } catch (const InspectError& e) {
            // Position 0 means that the message starts with the expected text. It may go on after
            // that, so a row can leave out a tail such as the list of enum names.
            EXPECT_EQ(std::string(e.what()).find(c.error), 0u) << e.what();
        }
    }
}

TEST(InspectorWords, MemberNames_NeedADotBetweenTwoNames)
{
    EXPECT_EQ(SplitMemberName("Inventory._maxItemsCount"), std::make_pair(std::string("Inventory"), std::string("_maxItemsCount")));
    // In order: no dot at all, nothing before it, nothing after it, and an empty word.
    for (const char* word : {"Inventory", ".Count", "Inventory.", ""}) {
        EXPECT_THROW(SplitMemberName(word), InspectError) << word;
    }
}

} // namespace
} // namespace platform

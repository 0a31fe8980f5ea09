/*
 * Checks the text helpers: converting bytes to wide units and back, integer text grouped by a
 * locale, plain 64-bit decimals, repeated search-and-replace, seeded random numbers and opening a
 * document. Most groups run a table of cases through one call and label each failure with its
 * inputs. The opener tests install a recording function through SetDocumentOpener before each test
 * and restore the system opener with nullptr afterwards, so later tests reach the real system.
 */
#include "toolkit/TextServices.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace Tavrik;

TEST(TextConversion, BytesBecomeUnitsOfTheSameValue) {
    EXPECT_EQ(TextToWide("\xE0"), std::wstring(1, L'\u00E0'));
    EXPECT_EQ(TextToWide("Vinci \xFF"), L"Vinci \u00FF");
    // The embedded zero byte ends the conversion, so the five-byte input yields only the two units
    // before it.
    EXPECT_EQ(TextToWide(std::string("ab\0cd", 5)), L"ab");
    EXPECT_EQ(TextToWide(""), L"");
}

TEST(TextConversion, UnitsKeepTheirLowByteAndTheLength) {
    // Only the low byte of each unit survives, so the unit 0x20AC becomes the single byte 0xAC.
    EXPECT_EQ(WideToText(L"\u20AC"), "\xAC");
    EXPECT_EQ(WideToText(L"PASSO"), "PASSO");
    // Unlike TextToWide, this direction keeps an embedded zero and the full length of three.
    EXPECT_EQ(WideToText(std::wstring(L"a\0b", 3)), std::string("a\0b", 3));
    // Bytes of 0x80 and above come back unchanged after a round trip, because each byte became a
    // unit of the same value.
    EXPECT_EQ(WideToText(TextToWide("Citt\xE0")), "Citt\xE0");
}

struct LocaleCase {
    const wchar_t* locale;
    int value;
    const char* text;
};

TEST(IntToText, GroupsDigitsAsTheLocaleSays) {
    // hi-IN groups the last three digits and then pairs, so 1234567 reads 12,34,567. INT_MIN is
    // listed because its magnitude does not fit in an int.
    const LocaleCase cases[] = {
        {L"it-IT", 0, "0"},
        {L"it-IT", 999, "999"},
        {L"it-IT", 1500, "1.500"},
        {L"it-IT", 15000, "15.000"},
        {L"it-IT", -1500, "-1.500"},
        {L"it-IT", -500, "-500"},
        {L"it-IT", 1000000, "1.000.000"},
        {L"it-IT", INT_MAX, "2.147.483.647"},
        {L"it-IT", INT_MIN, "-2.147.483.648"},
        {L"en-US", 0, "0"},
        {L"en-US", 15000, "15,000"},
        {L"en-US", -1500, "-1,500"},
        {L"en-US", INT_MAX, "2,147,483,647"},
        {L"en-US", INT_MIN, "-2,147,483,648"},
        {L"hi-IN", 1234567, "12,34,567"},
    };
    for (const LocaleCase& c : cases) {
        // The streamed locale and value name the failing case in the test output.
        EXPECT_EQ(IntToTextForLocale(c.value, c.locale), c.text)
            << WideToText(c.locale) << " " << c.value;
    }
}

TEST(IntToText, UnreadableLocaleGivesPlainDigits) {
    // A locale that cannot be read still keeps the minus sign, but adds no group separators.
    EXPECT_EQ(IntToTextForLocale(-1234567, L"zz-no-such-locale"), "-1234567");
    EXPECT_EQ(IntToTextForLocale(INT_MIN, L"zz-no-such-locale"), "-2147483648");
}

TEST(IntToText, UserSettingsKeepTheSignAndDigits) {
    EXPECT_EQ(IntToText(0), "0");
    // IntToText follows the machine's own settings, so only the sign, the leading digit and the
    // last three digits are checked, never the separator.
    std::string text = IntToText(-1500);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.front(), '-');
    EXPECT_EQ(text.substr(0, 2), "-1");
    EXPECT_EQ(text.substr(text.size() - 3), "500");
}

TEST(Int64ToText, PlainDecimal) {
    EXPECT_EQ(Int64ToText(1500), "1500");
    EXPECT_EQ(Int64ToText(0), "0");
    EXPECT_EQ(Int64ToText(-42), "-42");
    // LLONG_MIN is checked because its magnitude does not fit in a 64-bit signed value.
    EXPECT_EQ(Int64ToText(LLONG_MIN), "-9223372036854775808");
    EXPECT_EQ(Int64ToWideText(1500), L"1500");
    EXPECT_EQ(Int64ToWideText(-7), L"-7");
}

struct ReplaceCase {
    const char* text;
    const char* searched;
    const char* replacement;
    const char* result;
};

TEST(ReplaceAll, SearchesFromTheStartAgainAfterEveryReplacement) {
    // Trace of "aab", "ab", "bba": aab gives abba, then bbaba, then bbbbaa, which holds no "ab",
    // so the search stops there.
    const ReplaceCase cases[] = {
        {"http://www.carvella.it", "http://www.", "info@", "info@carvella.it"},
        {"a-b-c", "-", "+", "a+b+c"},
        {"nothing here", "xyz", "abc", "nothing here"},
        {"", "a", "b", ""},
        {"abab", "ab", "", ""},
        // A replacement can make a new occurrence with what stood before it.
        {"aab", "ab", "b", "b"},
        {"xaabby", "ab", "", "xy"},
        {"aab", "ab", "ba", "baa"},
        {"a.b.", "..", ".", "a.b."},
        // A longer replacement whose repeated search comes to an end.
        {"aab", "ab", "bba", "bbbbaa"},
        {"aab", "ab", "bbb", "bbbbb"},
    };
    for (const ReplaceCase& c : cases) {
        EXPECT_EQ(ReplaceAll(c.text, c.searched, c.replacement), c.result)
            << c.text << " / " << c.searched << " / " << c.replacement;
    }
}

TEST(ReplaceAll, EndsWhereReplacingAgainWouldNeverEnd) {
    // An empty searched text leaves the input unchanged. A replacement that contains the searched
    // text is applied once per original occurrence, so each of the three a's becomes aa.
    const ReplaceCase cases[] = {
        {"some text", "", "x", "some text"},
        {"", "", "", ""},
        // A replacement holding the searched text: each occurrence once.
        {"a.b", ".", "..", "a..b"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"no dot", ".", "..", "no dot"},
        // Each replacement makes the next occurrence one place further on.
        {"aaba", "aba", "baab", "abaab"},
    };
    for (const ReplaceCase& c : cases) {
        EXPECT_EQ(ReplaceAll(c.text, c.searched, c.replacement), c.result)
            << c.text << " / " << c.searched << " / " << c.replacement;
    }
}

TEST(RandomUpTo, StaysInRangeAndRepeatsForOneSeed) {
    // The same seed must give the same sequence, which the second pass checks.
    SeedRandom(1234);
    std::string first;
    // Indexed by face value from 1 to 6, so index 0 is never set.
    bool seen[7] = {};
    // With 600 draws, each face is expected about 100 times.
    for (int i = 0; i < 600; ++i) {
        int value = RandomUpTo(6);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 6);
        seen[value] = true;
        first += static_cast<char>('0' + value);
    }
    for (int v = 1; v <= 6; ++v) {
        EXPECT_TRUE(seen[v]) << v;
    }
    SeedRandom(1234);
    std::string second;
    for (int i = 0; i < 600; ++i) {
        second += static_cast<char>('0' + RandomUpTo(6));
    }
    EXPECT_EQ(first, second);
}

TEST(RandomUpTo, OneOrLessGivesOne) {
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(RandomUpTo(1), 1);
    }
    EXPECT_EQ(RandomUpTo(0), 1);
    EXPECT_EQ(RandomUpTo(-5), 1);
    // Any bound of one or less, down to INT_MIN, gives 1.
    EXPECT_EQ(RandomUpTo(INT_MIN), 1);
}

class OpenDocumentTest : public ::testing::Test {
protected:
    // These are static because Record is passed as a plain function pointer and cannot capture a
    // fixture object.
    static std::string opened;
    static int calls;
    static bool accept;

    static bool Record(const std::string& target) {
        opened = target;
        ++calls;
        return accept;
    }

    void SetUp() override {
        opened.clear();
        calls = 0;
        // Every test in this fixture starts with no recorded target and a zero call count.
        SetDocumentOpener(&Record);
    }
    // Restoring nullptr puts the system opener back for the tests that follow.
    void TearDown() override { SetDocumentOpener(nullptr); }
};

std::string OpenDocumentTest::opened;
int OpenDocumentTest::calls = 0;
// Never reset in SetUp, so each test sets accept itself before calling OpenDocument.
bool OpenDocumentTest::accept = true;

TEST_F(OpenDocumentTest, HandsTheTargetToTheOpenerAndReportsItsAnswer) {
    accept = true;
    EXPECT_TRUE(OpenDocument("http://www.carvella.it"));
    EXPECT_EQ(opened, "http://www.carvella.it");
    accept = false;
    EXPECT_FALSE(OpenDocument("mailto:info@carvella.it"));
    EXPECT_EQ(opened, "mailto:info@carvella.it");
    // Two calls show that each OpenDocument reached the opener exactly once, the refused one
    // included.
    EXPECT_EQ(calls, 2);
}

TEST(OpenDocument, SystemRefusesAMissingFile) {
    // With no opener installed, the system is asked, and a path that does not exist is refused.
    SetDocumentOpener(nullptr);
    EXPECT_FALSE(OpenDocument("C:\\carvella-missing-folder\\missing-file.carvella"));
}

#include "model/gbk_codec.h"

#include <gtest/gtest.h>

using namespace zorvex;

TEST(GbkCodec, EveryCodeOfTheCodePageRoundTrips)
{
    // Single bytes 0x00..0x80 and 0xFF, and every two-byte code the code page
    // maps, user-defined areas included: what a Windows machine could write
    // must come back unchanged.
    int decoded = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            const std::string bytes { static_cast<char>(lead), static_cast<char>(trail) };
            auto utf8 = gbk::toUtf8(bytes);
            if (!utf8)
                continue;
            ++decoded;
            ASSERT_EQ(gbk::fromUtf8(*utf8), bytes) << std::hex << lead << ' ' << trail;
        }
    }
    EXPECT_EQ(decoded, 21791 + 2149);
    for (int byte : { 0x41, 0x80, 0xFF }) {
        const std::string bytes(1, static_cast<char>(byte));
        auto utf8 = gbk::toUtf8(bytes);
        ASSERT_TRUE(utf8) << byte;
        EXPECT_EQ(gbk::fromUtf8(*utf8), bytes);
    }
}

TEST(GbkCodec, ConvertsNamesBothWays)
{
    EXPECT_EQ(gbk::fromUtf8("张三"), std::string("\xD5\xC5\xC8\xFD"));
    EXPECT_EQ(gbk::toUtf8("\xD5\xC5\xC8\xFD"), std::string("张三"));
    EXPECT_EQ(gbk::fromUtf8("€"), std::string("\x80"));
    EXPECT_EQ(gbk::byteLength("初一(1)班"), 9u);
    EXPECT_EQ(gbk::byteLength("abc"), 3u);
}

TEST(GbkCodec, RefusesWhatItCannotConvert)
{
    EXPECT_FALSE(gbk::fromUtf8("张😀"));
    EXPECT_FALSE(gbk::fromUtf8("\xC3")); // broken UTF-8
    EXPECT_FALSE(gbk::toUtf8("\xD5")); // lone lead byte at the end
    EXPECT_FALSE(gbk::toUtf8("\x81\x7F")); // invalid trail byte
    EXPECT_EQ(gbk::firstUnencodable("张三😀李"), "😀");
    EXPECT_EQ(gbk::firstUnencodable("张三"), "");
}

TEST(GbkCodec, Utf16TextGbkCannotHoldBecomesQuestionMarks)
{
    EXPECT_EQ(gbk::fromUtf16Lossy(u"语文"), std::string("\xD3\xEF\xCE\xC4"));
    EXPECT_EQ(gbk::fromUtf16Lossy(u"a😀b"), "a?b");
    EXPECT_EQ(gbk::fromUtf16Lossy(std::u16string { u'x', char16_t(0xD800), u'y' }), "x?y");
}

#include "view/layout/text_fitting.h"

#include <gtest/gtest.h>

namespace zorvex::layout {
namespace {

TEST(TextFitting, WideRectangleGivesOneLineJustInsideTheInnerRectangle)
{
    // 160 x 40: inner 120 x 30 at (20, 5); "语文" is 4 bytes, probe extent 28 x 16.
    const FittedFont font = fitText("语文", { 0, 0, 160, 40 });
    EXPECT_EQ(font.inner, (Rect { 20, 5, 140, 35 }));
    EXPECT_TRUE(font.wide);
    EXPECT_EQ(font.width, 6 * 120 / 28); // 25
    EXPECT_EQ(font.height, 15 * 30 / 16); // 28
}

TEST(TextFitting, ThreeDoubleByteCharactersInATallCellStackAThirdOfTheHeightEach)
{
    // 40 x 120: inner 30 x 90; 6 bytes, so each character is 90 / 3 high.
    const FittedFont font = fitText("星期一", { 0, 0, 40, 120 });
    EXPECT_FALSE(font.wide);
    EXPECT_EQ(font.inner.height(), 90);
    EXPECT_EQ(font.height, 30);
    EXPECT_EQ(font.width, 6 * 30 / 14);
}

TEST(TextFitting, SquareInnerRectangleCountsAsTall)
{
    EXPECT_FALSE(fitText("数学", { 0, 0, 80, 80 }).wide);
}

TEST(TextFitting, NothingToDrawForEmptyTextOrDegenerateRectangles)
{
    EXPECT_FALSE(fitText("", { 0, 0, 200, 50 }).drawable());
    EXPECT_FALSE(fitText("语文", { 0, 0, 0, 0 }).drawable());
    EXPECT_FALSE(fitText("语文◇张伟", { 0, 0, 2, 90 }).drawable()); // a 2-pixel column leaves width 0
}

TEST(TextFitting, LengthIsCountedInGbkBytes)
{
    EXPECT_EQ(textByteLength("语文◇张伟"), 10);
    EXPECT_EQ(textByteLength("初一(1)班"), 9);
    EXPECT_EQ(textByteLength("😀"), 2); // GBK cannot hold it: counted as one double-byte character
}

} // namespace
} // namespace zorvex::layout

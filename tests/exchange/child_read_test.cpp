// Reading in a child process: a library that dies on a hostile file takes only
// the child with it, and whatever the child sends back is decoded within the
// readers' bounds or refused.
#include "exchange/child_read.h"
#include "exchange/sheet_file.h"
#include "exchange/sheet_wire.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <new>
#include <thread>

using namespace zorvex::exchange;
using namespace std::chrono_literals;

namespace {

const char* const kFailed = "读取失败";

SheetReadResult sampleBook()
{
    SheetReadResult result;
    result.ok = true;
    Sheet& sheet = result.book.sheets.emplace_back();
    sheet.name = "教学任务";
    sheet.rows.resize(3);
    setCellText(sheet.rows[0].emplace_back(), CellKind::Text, "张老师");
    SheetCell& lessons = sheet.rows[0].emplace_back();
    lessons.number = 2.5;
    setCellText(lessons, CellKind::Number, "2.5");
    setCellText(sheet.rows[2].emplace_back(), CellKind::Text, std::string(400, 'x')); // cut at the bound
    result.book.sheets.emplace_back().name = "空表";
    return result;
}

void expectSameBook(const SheetReadResult& a, const SheetReadResult& b)
{
    EXPECT_EQ(a.ok, b.ok);
    EXPECT_EQ(a.error, b.error);
    ASSERT_EQ(a.book.sheets.size(), b.book.sheets.size());
    for (size_t s = 0; s < a.book.sheets.size(); ++s) {
        const Sheet& x = a.book.sheets[s];
        const Sheet& y = b.book.sheets[s];
        EXPECT_EQ(x.name, y.name);
        ASSERT_EQ(x.rows.size(), y.rows.size());
        for (size_t r = 0; r < x.rows.size(); ++r) {
            ASSERT_EQ(x.rows[r].size(), y.rows[r].size());
            for (size_t c = 0; c < x.rows[r].size(); ++c) {
                EXPECT_EQ(x.rows[r][c].kind, y.rows[r][c].kind);
                EXPECT_EQ(x.rows[r][c].text, y.rows[r][c].text);
                EXPECT_EQ(x.rows[r][c].number, y.rows[r][c].number);
                EXPECT_EQ(x.rows[r][c].cut, y.rows[r][c].cut);
            }
        }
    }
}

} // namespace

TEST(ChildRead, TheChildsBookArrivesWhole)
{
    const SheetReadResult book = sampleBook();
    ASSERT_TRUE(book.book.sheets[0].rows[2][0].cut);
    expectSameBook(readInChildProcess([&] { return book; }, kFailed), book);

    SheetReadResult refusal;
    refusal.error = "工作簿中没有工作表";
    expectSameBook(readInChildProcess([&] { return refusal; }, kFailed), refusal);
}

TEST(ChildRead, AChildThatDiesOrHangsIsAFailedRead)
{
    struct Case {
        const char* what;
        std::function<SheetReadResult()> read;
    };
    const Case cases[] = {
        { "aborts", []() -> SheetReadResult { std::abort(); } },
        { "crashes",
            []() -> SheetReadResult {
                std::raise(SIGSEGV);
                return {};
            } },
        { "exits with an error", []() -> SheetReadResult { std::_Exit(3); } },
        { "throws", []() -> SheetReadResult { throw std::bad_alloc(); } },
        { "hangs",
            []() -> SheetReadResult {
                std::this_thread::sleep_for(10s);
                return {};
            } },
    };
    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        const SheetReadResult result = readInChildProcess(c.read, kFailed, 300ms);
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_EQ(result.error, kFailed) << c.what;
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << c.what;
    }
}

// A child gone wrong may send anything: every cut of a good answer, and
// counts far beyond what the bytes hold, are refused without allocating them.
TEST(ChildRead, WhatCannotBeDecodedIsNoBook)
{
    const std::string bytes = encodeSheetRead(sampleBook());
    ASSERT_TRUE(decodeSheetRead(bytes));
    for (size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(decodeSheetRead(std::string_view(bytes).substr(0, size))) << size;
    EXPECT_FALSE(decodeSheetRead(bytes + "x"));

    SheetReadResult oneRow;
    oneRow.book.sheets.emplace_back().rows.resize(1);
    std::string lying = encodeSheetRead(oneRow);
    // The row count is the four bytes before the one row's cell count.
    lying[lying.size() - 8] = '\x9f';
    lying[lying.size() - 7] = '\x86';
    lying[lying.size() - 6] = '\x01'; // 99 999 rows
    EXPECT_FALSE(decodeSheetRead(lying));
}

// libfreexl frees a wild pointer opening this file, which used to take the
// whole program down.
TEST(ChildRead, AWorkbookTheLibraryDiesOnIsRefused)
{
    const SheetReadResult result = readSpreadsheet(
        ZORVEX_SOURCE_DIR "/tests/data/sheets/freexl-crash.xls", [](size_t, const auto&) { return true; });
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("不是有效的 .xls 工作簿"), std::string::npos) << result.error;
}

#!/usr/bin/python3
"""Checks one exported workbook (FOLDER/book.xlsx) against the CSV files of the
same export (FOLDER/csv) and against what LibreOffice made of the workbook
(FOLDER/lo: book-SHEET.csv per sheet and book.pdf)."""
import csv
import pathlib
import subprocess
import sys

from openpyxl import load_workbook

folder = pathlib.Path(sys.argv[1])
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def rows_of(path):
    with open(path, encoding="utf-8-sig", newline="") as f:
        rows = [row for row in csv.reader(f)]
    # Trailing empty cells and rows carry nothing.
    rows = [row[: max([i + 1 for i, cell in enumerate(row) if cell] or [0])] for row in rows]
    while rows and not rows[-1]:
        rows.pop()
    return rows


book = load_workbook(folder / "book.xlsx")
names = book.sheetnames
check(len(names) == len({n.lower() for n in names}), f"sheet names not unique: {names}")
check(all(0 < len(n) <= 31 for n in names), f"sheet name beyond 31 characters: {names}")
check(names[0] == "总课表" and names[-2:] == ["教学任务", "排课条件"], f"sheet order: {names[:2]} … {names[-2:]}")
timetables = names[:-2]
ours = {p.stem: p for p in (folder / "csv").glob("*.csv")}
check(set(ours) == set(timetables) | {"教学任务"}, "CSV files and sheets differ")

for name in timetables:
    sheet = book[name]
    # Our CSV page is the title, then the sheet's cells; LibreOffice's is the cells.
    page = rows_of(ours[name])
    theirs = rows_of(folder / "lo" / f"book-{name}.csv")
    check(theirs == page[1:], f"{name}: LibreOffice's cells differ from ours")
    setup = sheet.page_setup
    check(setup.orientation == "landscape", f"{name}: not landscape")
    check(str(setup.paperSize) == "9", f"{name}: paper {setup.paperSize}, not A4")
    check(sheet.sheet_properties.pageSetUpPr.fitToPage, f"{name}: not fitted to the page")
    check(setup.fitToWidth in (1, None) and setup.fitToHeight in (1, None), f"{name}: not one page")
    header = sheet.oddHeader.center.text or ""
    check(page[0][0] in header.replace("&&", "&"), f"{name}: print header {header!r} lacks the title")
    merged = [str(r) for r in sheet.merged_cells.ranges]
    if name == "总课表":
        days = [c for c in page[1][1:] if c]
        classes = len(page[2]) - 1
        check(len(merged) == (len(days) if classes // len(days) > 1 else 0),
              f"master: {len(merged)} merged ranges for {len(days)} days")
        first = sheet.cell(row=1, column=2)
        check(first.border.left.style == "thin", "master: cells without borders")

for name in ("教学任务", "排课条件"):
    sheet = book[name]
    setup = sheet.page_setup
    check(sheet.sheet_properties.pageSetUpPr.fitToPage and setup.fitToWidth in (1, None)
          and setup.fitToHeight == 0, f"{name}: columns not fitted to the page's width")
    check((sheet.print_title_rows or "").replace("$", "") == "1:1", f"{name}: header row not printed on every page")

tasks = rows_of(folder / "lo" / "book-教学任务.csv")
check(tasks[0] == ["教师", "班级", "科目", "周课时"], f"task sheet header {tasks[0]}")

pages = int(next(line.split()[-1] for line in subprocess.run(
    ["pdfinfo", str(folder / "lo" / "book.pdf")], capture_output=True, text=True, check=True
).stdout.splitlines() if line.startswith("Pages:")))
check(pages >= len(timetables), f"PDF has {pages} pages for {len(timetables)} timetables")

for failure in failures:
    print(f"{folder.name}: {failure}")
sys.exit(1 if failures else 0)

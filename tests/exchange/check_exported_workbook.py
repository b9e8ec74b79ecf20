#!/usr/bin/python3
"""Checks one exported workbook (FOLDER/book.xlsx) against the CSV files of the
same export (FOLDER/csv) and against what LibreOffice made of the workbook
(FOLDER/lo: book-SHEET.csv per sheet and book.pdf): the cells, the print
settings, and the printed pages, where the master (总课表) runs a class a row,
a page for each run between its page breaks (a grade), headings on each."""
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


def pdf_pages(path):
    """The text of each page of the PDF, white space removed."""
    info = subprocess.run(["pdfinfo", str(path)], capture_output=True, text=True, check=True).stdout
    count = int(next(line.split()[-1] for line in info.splitlines() if line.startswith("Pages:")))
    return ["".join(subprocess.run(["pdftotext", "-f", str(p), "-l", str(p), str(path), "-"],
                                   capture_output=True, text=True, check=True).stdout.split())
            for p in range(1, count + 1)]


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
    header = sheet.oddHeader.center.text or ""
    check(page[0][0] in header.replace("&&", "&"), f"{name}: print header {header!r} lacks the title")
    merged = [str(r) for r in sheet.merged_cells.ranges]
    if name != "总课表":
        check(setup.fitToWidth in (1, None) and setup.fitToHeight in (1, None), f"{name}: not one page")
        continue
    # The master: as wide as the paper and as many pages down as its grades,
    # the two heading rows on each; day names over their periods.
    check(setup.fitToWidth in (1, None) and setup.fitToHeight == 0, "master: not fitted to the width only")
    check((sheet.print_title_rows or "").replace("$", "") == "1:2", "master: headings not printed on every page")
    days = [c for c in page[1][1:] if c]
    periods = len(page[2]) - 1
    check(len(merged) == (len(days) if periods > len(days) else 0),
          f"master: {len(merged)} merged ranges for {len(days)} days")
    first = sheet.cell(row=1, column=2)
    check(first.border.left.style in ("thin", "medium"), "master: cells without borders")
    master_classes = [row[0] for row in page[3:]]
    master_breaks = sorted(b.id for b in sheet.row_breaks.brk)

pages = pdf_pages(folder / "lo" / "book.pdf")
blank = [i + 1 for i, text in enumerate(pages) if not text]
check(not blank, f"blank pages in LibreOffice's PDF: {blank}")
# The master's pages come first, one for each run of classes between breaks.
runs, start = [], 0
for row in master_breaks:  # a break's id is the last row (from 1) before it
    runs.append(master_classes[start:row - 2])
    start = row - 2
runs.append(master_classes[start:])
title = rows_of(ours["总课表"])[0][0]
master_pages = [text for text in pages if title in text]
check(len(master_pages) == len(runs) and all(title in text for text in pages[:len(runs)]),
      f"master: {len(master_pages)} printed pages for {len(runs)} runs of classes")
for number, (text, run) in enumerate(zip(pages, runs), 1):
    check(all(day in text for day in days) and "班别" in text, f"master page {number}: headings missing")
    # A class of another page may be part of a name here (1A of 11A): those are not looked for.
    strangers = [c for c in master_classes if c not in run and not any(c in mine for mine in run)]
    check(all(c in text for c in run) and not any(c in text for c in strangers),
          f"master page {number}: not the classes {run}")

for name in ("教学任务", "排课条件"):
    sheet = book[name]
    setup = sheet.page_setup
    check(sheet.sheet_properties.pageSetUpPr.fitToPage and setup.fitToWidth in (1, None)
          and setup.fitToHeight == 0, f"{name}: columns not fitted to the page's width")
    check((sheet.print_title_rows or "").replace("$", "") == "1:1", f"{name}: header row not printed on every page")

tasks = rows_of(folder / "lo" / "book-教学任务.csv")
check(tasks[0] == ["教师", "班级", "科目", "周课时", "连堂", "合班", "场地"], f"task sheet header {tasks[0]}")

check(len(pages) >= len(timetables), f"PDF has {len(pages)} pages for {len(timetables)} timetables")

for failure in failures:
    print(f"{folder.name}: {failure}")
sys.exit(1 if failures else 0)

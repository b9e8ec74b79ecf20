#!/usr/bin/python3
"""Writes teaching-tasks-template.xlsx, the teaching-task workbook offered from
文件 > 导入教学任务… (python3-openpyxl). Run from anywhere; writes beside itself."""
import pathlib

from openpyxl import Workbook
from openpyxl.styles import Alignment, Border, Font, PatternFill, Side
from openpyxl.worksheet.datavalidation import DataValidation

HERE = pathlib.Path(__file__).resolve().parent
THIN = Side(style="thin")
BOX = Border(left=THIN, right=THIN, top=THIN, bottom=THIN)
HEAD_FILL = PatternFill("solid", fgColor="DDEBF7")

TASKS = [
    ("张明", "初一(1)班", "语文", 6, 1, "", ""), ("张明", "初一(2)班", "语文", 6, 1, "", ""),
    ("李华", "初一(1)班", "数学", 6, "", "", ""), ("李华", "初一(2)班", "数学", 6, "", "", ""),
    ("王芳", "初一(1)班", "英语", 5, "", "", ""), ("王芳", "初一(2)班", "英语", 5, "", "", ""),
    ("赵强", "初一(1)班", "体育", 3, "", "初一(2)班", "操场(2)"), ("赵强", "初一(2)班", "体育", 3, "", "初一(1)班", "操场(2)"),
    ("陈静", "初一(1)班", "音乐", 2, "", "", "音乐室"), ("陈静", "初一(2)班", "美术", 2, "", "", ""),
]
MARKS = [
    ("张明", "初一(1)班", "语文", "星期一", "第一节", "优先"),
    ("李华", "初一(2)班", "数学", "星期五", "第六节", "禁止"),
    ("赵强", "初一(1)班", "体育", "星期三", "第四节", "指定"),
    ("", "", "体育", "每天", "第一节", "禁止"),
    ("陈静", "", "", "星期一至星期五", "下午", "优先"),
]
NOTES = [
    "怎样填写本表",
    "1. “教学任务”表：每行一项教学任务，写明教师、班级、科目和周课时（每周节数，1 到 20）。",
    "   教师、班级、科目第一次出现时自动加入名单；名称最长 14 个字节（7 个汉字）。",
    "2. 连堂、合班、场地三列（可不填，不用时也可删去）：",
    "   连堂：这门课每周有几次连堂（同一天连上两节），写数字，如 1；没有连堂的空着。连堂次数最多为周课时的一半。",
    "   合班：与本行一起上这门课的其他班级，如“初一(2)班、初一(3)班”；班级之间用顿号、逗号、分号或空格隔开。",
    "         合的是那个班同一科目的课：先找本行教师的，没有再找该班唯一的一项（该班这门课有几位教师时无法合班）。",
    "         合班的各行只需在其中一行写，也可以每行都写（连本班一起写也可以），都算同一个合班。",
    "         合班各班这门课的周课时应相同；连堂、场地写在合班的任何一行，对整个合班有效。",
    "   场地：上这门课的场地，如“操场”“实验室”。新场地每节只能上一节课（一个合班算一节）；",
    "         能同时容纳几节课的，在名称后用括号写出容量，如“操场(3)”或“操场（3）”，写在任何一行一次即可。",
    "3. “排课条件”表（可不填）：为某项教学任务指定优先、禁止或指定的星期和节次。",
    "   星期写“星期一”到“星期日”或 1 到 7；节次写“第一节”到“第九节”或 1 到 9。",
    "   一行可以写多天、多节：“1、3、5”“1-5”“星期一至星期五”“每天”；节次也可写“第1～4节”“上午”“下午”“全天”。",
    "   教师、班级、科目可以空着一两项，表示全部：例如科目写“体育”、教师和班级空着，即所有体育课。",
    "4. 列的顺序可以调换，但第一行的列名（教师、班级、科目、周课时、连堂、合班、场地、星期、节次、条件）不要改动。",
    "5. 也可以另存为 CSV（UTF-8 或 GBK 均可）后导入；CSV 只含一张表，排课条件列可与教学任务写在同一行。",
    "6. 导入前会列出将要增加的内容和不能导入的行（工作表名和行号），确认后才会改动课表。",
]


def table(sheet, header, rows, widths):
    sheet.append(header)
    for row in rows:
        sheet.append(list(row))
    for column, width in enumerate(widths, start=1):
        sheet.column_dimensions[chr(64 + column)].width = width
    for row in sheet.iter_rows(min_row=1, max_row=len(rows) + 1, max_col=len(header)):
        for cell in row:
            cell.border = BOX
            cell.alignment = Alignment(horizontal="center")
    for cell in sheet[1]:
        cell.font = Font(bold=True)
        cell.fill = HEAD_FILL
    sheet.freeze_panes = "A2"
    # Printed, every column stays on the page and the header on every page.
    sheet.page_setup.paperSize = sheet.PAPERSIZE_A4
    sheet.page_setup.fitToWidth = 1
    sheet.page_setup.fitToHeight = 0
    sheet.sheet_properties.pageSetUpPr.fitToPage = True
    sheet.print_title_rows = "1:1"


def main():
    book = Workbook()
    tasks = book.active
    tasks.title = "教学任务"
    table(tasks, ["教师", "班级", "科目", "周课时", "连堂", "合班", "场地"], TASKS, [14, 14, 12, 10, 8, 26, 14])
    lessons = DataValidation(type="whole", operator="between", formula1="1", formula2="20",
                             error="周课时应为 1 到 20 的整数", errorTitle="周课时")
    tasks.add_data_validation(lessons)
    lessons.add("D2:D2000")
    doubles = DataValidation(type="whole", operator="between", formula1="0", formula2="10",
                             error="连堂应为每周连堂的次数，如 1 或 2", errorTitle="连堂")
    tasks.add_data_validation(doubles)
    doubles.add("E2:E2000")

    marks = book.create_sheet("排课条件")
    table(marks, ["教师", "班级", "科目", "星期", "节次", "条件"], MARKS, [14, 14, 12, 10, 10, 10])
    choice = DataValidation(type="list", formula1='"优先,禁止,指定"', error="条件应为 优先、禁止 或 指定",
                            errorTitle="条件")
    marks.add_data_validation(choice)
    choice.add("F2:F2000")

    notes = book.create_sheet("填写说明")
    for line in NOTES:
        notes.append([line])
    notes["A1"].font = Font(bold=True, size=14)
    notes.column_dimensions["A"].width = 100
    book.save(HERE / "teaching-tasks-template.xlsx")


if __name__ == "__main__":
    main()

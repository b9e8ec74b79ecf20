#!/usr/bin/env python3
"""Writes the hand-made timetable fixtures of this folder. Each shows one corner
of the file format that the program itself never writes but must read, or one it
writes that a test pins byte for byte."""
import json
import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).parent


def u8(v): return struct.pack("<B", v)
def u16(v): return struct.pack("<H", v)
def u32(v): return struct.pack("<I", v)
def i32(v): return struct.pack("<i", v)
def s(text): return u8(len(text)) + text
def class_def(name): return u16(0xFFFF) + u16(1) + u16(len(name)) + name


def grade_body(name):
    return s(name) + b"".join(u8(0) + u8(0) for _ in range(63))


def course_item_body(teacher, grade, subject, n):
    return (u16(n) + b"".join(i32(0) + i32(0) for _ in range(n)) + s(teacher) + s(grade) + s(subject)
            + i32(n) + b"".join(i32(0x1000) for _ in range(63)))


TAIL = i32(6) + i32(5) + i32(3) + u8(0) + u8(0)


def extension_block(payload):
    text = json.dumps(payload, separators=(",", ":"), sort_keys=True, ensure_ascii=False).encode()
    return b"ZVXEXT\r\n" + u16(1) + u32(len(text)) + text + u32(zlib.crc32(text))


def placed_item_body(teacher, grade, subject):
    """One lesson, placed at period 1 of day 1."""
    return (u16(1) + i32(1) + i32(1) + s(teacher) + s(grade) + s(subject) + i32(0)
            + i32(0x9000) + b"".join(i32(0x1000) for _ in range(62)))

def item_body(teacher, grade, subject, n, placed):
    """n lessons a week, the first placed at period 1 of day 1 when placed."""
    first = i32(1) + i32(1) if placed else i32(0) + i32(0)
    return (u16(n) + first + b"".join(i32(0) + i32(0) for _ in range(n - 1)) + s(teacher) + s(grade)
            + s(subject) + i32(n - 1 if placed else n) + i32(0x9000 if placed else 0x1000)
            + b"".join(i32(0x1000) for _ in range(62)))


# Every kind of rule on a school of one teacher teaching S in two classes together.
RULES = {
    "classHoles": False,
    "doubles": [{"teacher": "T", "class": "C1", "subject": "S", "count": 1},
                {"teacher": "T", "class": "C2", "subject": "S", "count": 2, "off": True}],
    "together": [{"members": [{"teacher": "T", "class": "C1", "subject": "S"},
                              {"teacher": "T", "class": "C2", "subject": "S"}], "venue": "V"}],
    "venues": [{"name": "V", "capacity": 1}, {"name": "W", "capacity": 2, "off": True}],
    "venueUses": [{"teacher": "T", "class": "C1", "subject": "S", "venue": "W"}],
    "teacherLimits": [{"teacher": "T", "maxPerDay": 4, "maxInARow": 2}],
    "meetings": [{"subject": "S", "cells": [[5, 3], [6, 3]]},
                 {"group": "G", "teachers": ["T"], "cells": [[1, 5]], "off": True}],
    "subjectTimes": [{"subject": "S", "morning": True},
                     {"subject": "S", "classes": ["C2"], "keptOut": [[6, 1], [6, 2]]}],
}

fixtures = {
    # Subjects in the UTF-16 form, the short and the u16 length.
    "wide-strings.edu": u16(0) + u16(0) + u16(2)
        + u8(0xFF) + u16(0xFFFE) + u8(2) + "语文".encode("utf-16-le")
        + u8(0xFF) + u16(0xFFFE) + u8(0xFF) + u16(2) + "数学".encode("utf-16-le") + TAIL,
    # The second class entry refers back to the first object.
    "back-reference.edu": u16(0) + u16(2) + class_def(b"CCObGrade") + grade_body(b"C1") + u16(2) + u16(0) + TAIL,
    # Counts and lengths in longer forms than needed, a busy byte of 7, a long new-object tag.
    "non-canonical.edu": u16(0xFFFF) + u32(1) + class_def(b"CCObTeacher") + u16(0xFFFF) + u32(1)
        + class_def(b"CCourseItem") + course_item_body(b"T", b"C1", b"S", 2)
        + u8(0xFF) + u16(1) + b"T" + u8(7) + bytes(62)
        + u16(2) + class_def(b"CCObGrade") + grade_body(b"C1") + u16(0x7FFF) + u32(0x80000005) + grade_body(b"C2")
        + u16(1) + u8(0xFF) + u16(0xFFFF) + u32(1) + b"S" + TAIL,
    # A lesson on its priority cell, which only the extension block after the archive can say;
    # the program writes it exactly so.
    "extension-block.edu": u16(1) + class_def(b"CCObTeacher") + u16(1) + class_def(b"CCourseItem")
        + placed_item_body(b"T", b"C1", b"S") + s(b"T") + u8(1) + bytes(62)
        + u16(1) + class_def(b"CCObGrade") + s(b"C1") + u8(1) + u8(0) + b"".join(u8(0) + u8(0) for _ in range(62))
        + u16(1) + s(b"S") + TAIL
        + extension_block({"priorityCells": [{"teacher": "T", "class": "C1", "subject": "S", "cells": [[1, 1]]}]}),
    # Every kind of rule, as the program writes them (seeds the fuzzer with a rules section). The
    # second course item and the second class name their archive classes by index (3 and 6).
    "rules-block.edu": u16(1) + class_def(b"CCObTeacher") + u16(2) + class_def(b"CCourseItem")
        + item_body(b"T", b"C1", b"S", 4, True) + u16(0x8003) + item_body(b"T", b"C2", b"S", 4, False)
        + s(b"T") + u8(1) + bytes(62)
        + u16(2) + class_def(b"CCObGrade") + s(b"C1") + u8(1) + u8(0) + b"".join(u8(0) + u8(0) for _ in range(62))
        + u16(0x8006) + grade_body(b"C2")
        + u16(1) + s(b"S") + TAIL
        + extension_block({"priorityCells": [{"teacher": "T", "class": "C1", "subject": "S", "cells": [[1, 1]]}],
                           "rules": RULES}),
}

for name, data in fixtures.items():
    (HERE / name).write_bytes(data)
print("wrote", ", ".join(fixtures))

#!/usr/bin/env python3
"""Random moves by hand on scheduled small schools with random rules never
leave a rule broken, as an independent reading of the dump finds them.

Each school is made at random, with a group of two classes taught together on
a venue, doubles, a teacher's limits, a subject group's meeting and a subject
kept out of a period; `zorvex-cli schedule` places its lessons. The rules that
timetable already breaks (the scheduler does not keep them yet) are moved to
where it keeps them (a double onto an allocation that has one, a meeting or a
kept-out period onto free cells) or else switched off, so that the moves start
from a timetable keeping every rule that is on.
Then every `zorvex-cli move` the program takes must keep them all, and every
move it refuses must leave the file as it was.

Usage: moves_keep_rules.py ZORVEX_CLI [SCHOOLS] [MOVES]
"""
import json
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scheduling"))
from rule_check import broken_rules  # noqa: E402

CLI = sys.argv[1]
SCHOOLS = int(sys.argv[2]) if len(sys.argv) > 2 else 6
MOVES = int(sys.argv[3]) if len(sys.argv) > 3 else 40

TEACHERS = ["李明", "王芳", "张伟", "刘洋", "陈静", "杨帆", "赵磊", "孙丽"]
SUBJECTS = ["语文", "数学", "英语", "物理", "体育"]
RULE_WORDS = ["只能整体移动", "本节已有", "每天最多", "最多连上", "教研活动", "不排在", "连堂"]


def run(*args):
    return subprocess.run([CLI, *args], capture_output=True, text=True)


def dump(path):
    result = run("dump", path)
    assert result.returncode == 0, result.stderr
    return json.loads(result.stdout)


def random_school(rng):
    periods = rng.choice([6, 7, 8])
    morning = rng.choice([3, 4])
    classes = ["初一(%d)班" % (i + 1) for i in range(rng.choice([3, 4]))]
    allocations = []
    for c, school_class in enumerate(classes):
        for s, subject in enumerate(SUBJECTS):
            teacher = TEACHERS[(s * 2 + c // 2) % len(TEACHERS)]
            allocations.append({"teacher": teacher, "class": school_class, "subject": subject,
                                "lessons": rng.choice([2, 3, 4])})
    # 体育 of the first two classes, by two teachers at once, on the field.
    sport = [a for a in allocations if a["subject"] == "体育"]
    first, second = sport[0], sport[1]
    second["teacher"] = "周强"
    second["lessons"] = first["lessons"]
    shared = rng.sample([(p, d) for p in range(1, periods + 1) for d in range(1, 6)], first["lessons"])
    lessons = [dict(teacher=a["teacher"], subject=a["subject"], period=p, day=d, kind="assigned", **{"class": a["class"]})
               for a in (first, second) for p, d in shared]
    for allocation in sport[2:]:
        if rng.random() < 0.7:
            allocation["venue"] = "操场"
    # Doubles fixed by hand in one half-day, as a school assigns its 作文 and 实验.
    busy = {(a["teacher"], p, d) for a in (first, second) for p, d in shared} \
        | {(a["class"], p, d) for a in (first, second) for p, d in shared}
    for allocation in rng.sample([a for a in allocations if a not in (first, second)], 3):
        pairs = [(p, d) for p in range(1, periods) for d in range(1, 6) if p != morning
                 and not {(who, q, d) for who in (allocation["teacher"], allocation["class"])
                          for q in (p, p + 1)} & busy]
        p, d = rng.choice(pairs)
        allocation["doubles"] = 1
        for q in (p, p + 1):
            busy |= {(allocation["teacher"], q, d), (allocation["class"], q, d)}
            lessons.append(dict(teacher=allocation["teacher"], subject=allocation["subject"], period=q, day=d,
                                kind="assigned", **{"class": allocation["class"]}))
    teachers = sorted({a["teacher"] for a in allocations})
    meeting_day = rng.randint(1, 5)
    meeting_start = rng.randint(1, periods - 1)
    school = {
        "periodsPerDay": periods, "daysPerWeek": 5, "morningPeriods": morning,
        "schoolName": "随机学校", "schoolYear": "2026",
        "teachers": teachers, "classes": classes, "subjects": SUBJECTS,
        "allocations": allocations, "lessons": lessons, "marks": [], "cellTexts": [],
        "together": [{"members": [{k: a[k] for k in ("teacher", "class", "subject")} for a in (first, second)],
                      "venue": "操场"}],
        "venues": [{"name": "操场", "capacity": rng.choice([1, 2])}],
        "teacherLimits": [{"teacher": t, "maxPerDay": rng.choice([3, 4, 5]), "maxInARow": rng.choice([2, 3])}
                          for t in rng.sample(teachers, 3)],
        "meetings": [{"subject": rng.choice(SUBJECTS), "cells": [[meeting_start, meeting_day],
                                                                  [meeting_start + 1, meeting_day]]}],
        "subjectTimes": [{"subject": rng.choice(SUBJECTS), "keptOut": [[periods, d] for d in range(1, 6)]},
                         {"subject": rng.choice(SUBJECTS), "classes": classes[:1],
                          "keptOut": [[1, d] for d in range(1, 6)]}],
    }
    return school


def placed_cells(school):
    cells = {}
    for lesson in school["lessons"]:
        cells.setdefault((lesson["teacher"], lesson["class"], lesson["subject"]), set()).add(
            (lesson["period"], lesson["day"]))
    return cells


def has_double(school, cells):
    morning = school["morningPeriods"]
    return any((p + 1, d) in cells and p != morning for p, d in cells)


def fit_rules(school, broken, rng):
    """Moves each broken rule to where the timetable keeps it, or switches it off."""
    cells = placed_cells(school)
    for kind, index, _ in broken:
        if kind == "doubles":
            school["allocations"][index]["doublesOff"] = True
            kept = [a for a in school["allocations"] if (a.get("doublesOff") or "doubles" not in a)
                    and has_double(school, cells.get((a["teacher"], a["class"], a["subject"]), set()))]
            if kept:
                chosen = rng.choice(kept)
                chosen["doubles"] = 1
                chosen.pop("doublesOff", None)
        elif kind == "meetings":
            meeting = school["meetings"][index]
            teachers = {a["teacher"] for a in school["allocations"] if a["subject"] == meeting["subject"]}
            busy = set().union(*(c for (t, _, _), c in cells.items() if t in teachers))
            free = [[[p, d], [p + 1, d]] for d in range(1, school["daysPerWeek"] + 1)
                    for p in range(1, school["periodsPerDay"]) if (p, d) not in busy and (p + 1, d) not in busy]
            if free:
                meeting["cells"] = rng.choice(free)
            else:
                meeting["off"] = True
        elif kind == "subjectTimes":
            time = school["subjectTimes"][index]
            classes = time.get("classes")
            taken = set().union(*(c for (_, k, subject), c in cells.items()
                                  if subject == time["subject"] and (not classes or k in classes)))
            free = [p for p in range(1, school["periodsPerDay"] + 1)
                    if all((p, d) not in taken for d in range(1, school["daysPerWeek"] + 1))]
            if free:
                period = rng.choice(free)
                time["keptOut"] = [[period, d] for d in range(1, school["daysPerWeek"] + 1)]
            else:
                time["off"] = True
        else:
            school[kind][index]["off"] = True


def check_school(seed, folder, tally):
    rng = random.Random(seed)
    school_path = os.path.join(folder, "school.json")
    with open(school_path, "w", encoding="utf-8") as out:
        json.dump(random_school(rng), out, ensure_ascii=False)
    timetable = os.path.join(folder, "timetable.edu")
    result = run("schedule", school_path, "--complete", "-o", timetable)
    assert result.returncode == 0, "seed %d: schedule failed: %s" % (seed, result.stderr)

    scheduled = dump(timetable)
    fit_rules(scheduled, broken_rules(scheduled), rng)
    with open(school_path, "w", encoding="utf-8") as out:
        json.dump(scheduled, out, ensure_ascii=False)
    result = run("import", school_path, "-o", timetable)
    assert result.returncode == 0, "seed %d: import failed: %s" % (seed, result.stderr)
    assert broken_rules(dump(timetable)) == [], "seed %d: rules broken before any move" % seed

    school = dump(timetable)
    for step in range(MOVES):
        lesson = rng.choice(school["lessons"])
        to = "%d,%d" % (rng.randint(1, school["periodsPerDay"]), rng.randint(1, school["daysPerWeek"]))
        owner = ["--class", lesson["class"]] if rng.random() < 0.6 else ["--teacher", lesson["teacher"]]
        origin = "%d,%d" % (lesson["period"], lesson["day"])
        with open(timetable, "rb") as before_file:
            before = before_file.read()
        result = run("move", timetable, *owner, "--from", origin, "--to", to, "--force", "-o", timetable)
        where = "seed %d, move %d (%s %s -> %s)" % (seed, step, " ".join(owner), origin, to)
        if result.returncode != 0:
            with open(timetable, "rb") as after_file:
                assert after_file.read() == before, where + ": a refused move changed the file"
            for word in RULE_WORDS:
                if word in result.stderr:
                    tally["refused by a rule"] += 1
                    tally[word] = tally.get(word, 0) + 1
                    break
            continue
        tally["made"] += 1
        school = dump(timetable)
        broken = broken_rules(school)
        assert broken == [], "%s broke %s" % (where, broken)
        quality = run("quality", timetable)
        assert "rules broken: 0\n" in quality.stdout, where + ": quality says " + quality.stdout


def main():
    tally = {"made": 0, "refused by a rule": 0}
    with tempfile.TemporaryDirectory() as folder:
        for seed in range(1, SCHOOLS + 1):
            check_school(seed, folder, tally)
    print(tally)
    # The run means something only if moves were both made and refused by rules.
    assert tally["made"] > 0 and tally["refused by a rule"] > 0, tally
    return 0


if __name__ == "__main__":
    sys.exit(main())

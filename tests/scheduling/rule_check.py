#!/usr/bin/env python3
"""Finds every rule a timetable breaks, from `zorvex-cli dump`'s JSON alone.

Written from what each rule means to a school, apart from the program's own
code, so that a test can hold the program's moves against it:

  doubles        an allocation's placed lessons hold that many pairs of consecutive
                 periods of one day, both in the morning or both in the afternoon
                 (a lesson still unplaced may yet make one pair)
  together       the members of a group have their lessons in the same cells
  venues         in no cell do more lessons use a venue than it holds; a group
                 counts once
  teacherLimits  a teacher's lessons a day, and in a row (lunch ends a row)
  meetings       no teacher of the subject (or of the named group) has a lesson
                 in the meeting's cells
  subjectTimes   no lesson of the subject (in the classes named, or any) in the
                 cells kept out; a morning wish is not a rule

An allocation is known by its teacher, class and subject; the schools checked
here give each allocation once. Usage: rule_check.py DUMP.json; prints one line
a broken rule and exits 1 when there is any.
"""
import json
import sys
from collections import defaultdict


def _key(entry):
    return (entry["teacher"], entry["class"], entry["subject"])


def _cells(pairs):
    return {(int(p), int(d)) for p, d in pairs}


def _halves(school):
    periods = school["periodsPerDay"]
    morning = school["morningPeriods"]
    if 0 < morning < periods:
        return [range(1, morning + 1), range(morning + 1, periods + 1)]
    return [range(1, periods + 1)]


def _runs(school, cells):
    """Lengths of the runs of consecutive periods, each within a half-day."""
    runs = []
    for day in range(1, school["daysPerWeek"] + 1):
        for half in _halves(school):
            length = 0
            for period in half:
                if (period, day) in cells:
                    length += 1
                else:
                    if length:
                        runs.append(length)
                    length = 0
            if length:
                runs.append(length)
    return runs


def broken_rules(school):
    """One (kind, index, words) for each broken rule."""
    placed = defaultdict(set)
    for lesson in school.get("lessons", []):
        placed[_key(lesson)].add((lesson["period"], lesson["day"]))
    lessons_of = {_key(a): a["lessons"] for a in school.get("allocations", [])}
    broken = []

    for index, allocation in enumerate(school.get("allocations", [])):
        wanted = allocation.get("doubles", 0)
        if not wanted or allocation.get("doublesOff"):
            continue
        cells = placed[_key(allocation)]
        pairs = sum(length // 2 for length in _runs(school, cells))
        unplaced = allocation["lessons"] - len(cells)
        if pairs + unplaced < wanted:
            broken.append(("doubles", index, "%s %d doubles, %d made" % (_key(allocation), wanted, pairs)))

    groups = [g for g in school.get("together", []) if not g.get("off")]
    for index, group in enumerate(school.get("together", [])):
        if group.get("off"):
            continue
        member_cells = [frozenset(placed[_key(m)]) for m in group["members"] if _key(m) in lessons_of]
        if len(set(member_cells)) > 1:
            broken.append(("together", index, "members in different cells"))

    for index, venue in enumerate(school.get("venues", [])):
        if venue.get("off"):
            continue
        name = venue["name"]
        units = []
        grouped = set()
        for group in groups:
            members = [_key(m) for m in group["members"]]
            uses = group.get("venue") == name or any(
                a.get("venue") == name and not a.get("venueOff")
                for a in school["allocations"] if _key(a) in members)
            if uses:
                units.append(set().union(*(placed[m] for m in members)))
                grouped.update(members)
        for allocation in school.get("allocations", []):
            if allocation.get("venue") == name and not allocation.get("venueOff") \
                    and _key(allocation) not in grouped:
                units.append(placed[_key(allocation)])
        in_use = defaultdict(int)
        for unit in units:
            for cell in unit:
                in_use[cell] += 1
        over = sorted(cell for cell, count in in_use.items() if count > venue["capacity"])
        if over:
            broken.append(("venues", index, "%s over capacity at %s" % (name, over)))

    teacher_cells = defaultdict(set)
    teacher_subjects = defaultdict(set)
    for (teacher, _, subject), cells in placed.items():
        teacher_cells[teacher] |= cells
    for allocation in school.get("allocations", []):
        teacher_subjects[allocation["teacher"]].add(allocation["subject"])

    for index, limit in enumerate(school.get("teacherLimits", [])):
        if limit.get("off"):
            continue
        cells = teacher_cells[limit["teacher"]]
        per_day = defaultdict(int)
        for _, day in cells:
            per_day[day] += 1
        most_a_day = limit.get("maxPerDay", 0)
        most_in_a_row = limit.get("maxInARow", 0)
        if most_a_day and any(count > most_a_day for count in per_day.values()):
            broken.append(("teacherLimits", index, "%s over %d a day" % (limit["teacher"], most_a_day)))
        elif most_in_a_row and any(run > most_in_a_row for run in _runs(school, cells)):
            broken.append(("teacherLimits", index, "%s over %d in a row" % (limit["teacher"], most_in_a_row)))

    for index, meeting in enumerate(school.get("meetings", [])):
        if meeting.get("off"):
            continue
        cells = _cells(meeting["cells"])
        if "subject" in meeting:
            bound = [t for t, subjects in teacher_subjects.items() if meeting["subject"] in subjects]
        else:
            bound = meeting.get("teachers", [])
        busy = [t for t in bound if teacher_cells[t] & cells]
        if busy:
            broken.append(("meetings", index, "%s teach during the meeting" % busy))

    for index, time in enumerate(school.get("subjectTimes", [])):
        if time.get("off") or "keptOut" not in time:
            continue
        cells = _cells(time["keptOut"])
        classes = time.get("classes")
        for (teacher, school_class, subject), placed_cells in placed.items():
            if subject == time["subject"] and (not classes or school_class in classes) \
                    and placed_cells & cells:
                broken.append(("subjectTimes", index, "%s in %s" % (subject, sorted(placed_cells & cells))))
                break
    return broken


def main(argv):
    with open(argv[1], encoding="utf-8") as dump:
        broken = broken_rules(json.load(dump))
    for kind, index, words in broken:
        print("%s[%d]: %s" % (kind, index, words))
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

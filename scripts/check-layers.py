#!/usr/bin/env python3
"""Checks the link lines of src/ against the layer table of docs/architecture.md.

For every folder of src/ that holds a CMakeLists.txt (one layer):
- the folder has a row in the table;
- every header it includes from another layer is that layer's, and its
  targets link that layer themselves (not only through a third one);
- every layer it links is one the table allows;
- the Qt it reaches, directly or through the layers it links, is no more
  than the table's Qt column allows (none, Gui, Widgets), and a layer
  without Qt includes no Qt header;
- the targets the page names as Qt-free reach no Qt through their links.
Prints every breach and exits 1 when there is one.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "src"
QT_LEVELS = {"none": 0, "Gui": 1, "Widgets": 2}
QT_MODULE_LEVEL = {"Core": 1, "Gui": 1}  # any other Qt module needs Widgets


def layer_table():
    """The rows of the layer table, and the targets named on the "Qt-free targets:" line."""
    rows, qt_free = {}, set()
    row = re.compile(r"^\|\s*`src/([\w/]+)`\s*\|\s*(\w+)\s*\|([^|]*)\|")
    in_qt_free = False
    for line in (ROOT / "docs" / "architecture.md").read_text(encoding="utf-8").splitlines():
        in_qt_free = line.startswith("Qt-free targets:") or (in_qt_free and line.strip() != "")
        if m := row.match(line):
            links = {name.strip().strip("`") for name in m.group(3).split(",")}
            rows[m.group(1)] = (m.group(2), {name for name in links if name and name != "—"})
        elif in_qt_free:
            qt_free |= set(re.findall(r"`([\w:-]+)`", line))
    return rows, qt_free


def layers():
    return sorted(str(p.parent.relative_to(SRC)) for p in SRC.rglob("CMakeLists.txt") if p.parent != SRC)


def owner(path, folders):
    """The layer a path under src/ belongs to: the deepest folder holding it."""
    best = None
    for folder in folders:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def cmake_calls(text, command):
    for m in re.finditer(command + r"\s*\(([^)]*)\)", text):
        yield re.sub(r"#[^\n]*", "", m.group(1)).split()


def main():
    table, qt_free = layer_table()
    folders = layers()
    target_folder, alias = {}, {}
    links = {folder: set() for folder in folders}
    qt = {folder: 0 for folder in folders}
    target_links, target_qt = {}, {}
    texts = {folder: (SRC / folder / "CMakeLists.txt").read_text(encoding="utf-8") for folder in folders}
    for folder, text in texts.items():
        for command in ("add_library", "add_executable"):
            for words in cmake_calls(text, command):
                if len(words) >= 3 and words[1] == "ALIAS":
                    alias[words[0]] = words[2]
                elif words:
                    target_folder[words[0]] = folder
    for folder, text in texts.items():
        for words in cmake_calls(text, "target_link_libraries"):
            target = alias.get(words[0], words[0])
            for word in words[1:]:
                name = alias.get(word, word)
                if name in target_folder:
                    target_links.setdefault(target, set()).add(name)
                    if target_folder[name] != folder:
                        links[folder].add(target_folder[name])
                elif m := re.match(r"Qt6::(\w+)", word):
                    level = QT_MODULE_LEVEL.get(m.group(1), 2)
                    qt[folder] = max(qt[folder], level)
                    target_qt[target] = max(target_qt.get(target, 0), level)

    def reached_qt(folder, seen=()):
        return max([qt[folder]] + [reached_qt(f, seen + (folder,)) for f in links[folder] if f not in seen])

    def target_reached_qt(target, seen=()):
        return max([target_qt.get(target, 0)]
            + [target_reached_qt(t, seen + (target,)) for t in target_links.get(target, ()) if t not in seen])

    faults = []
    include = re.compile(r'#include\s+"([\w/]+)/[\w.]+"')
    qt_include = re.compile(r"#include\s+<Q")
    for folder in folders:
        if folder not in table:
            faults.append(f"src/{folder}: no row in the layer table of docs/architecture.md")
            continue
        allowed_qt, may_link = table[folder]
        for source in sorted((SRC / folder).rglob("*")):
            if source.suffix not in (".cpp", ".h") or owner(str(source.parent.relative_to(SRC)), folders) != folder:
                continue
            text = source.read_text(encoding="utf-8")
            used = {owner(m.group(1), folders) for m in include.finditer(text)} - {folder, None}
            for other in sorted(used - links[folder]):
                faults.append(f"{source.relative_to(ROOT)} includes src/{other} without src/{folder} linking it")
            if QT_LEVELS.get(allowed_qt, 0) == 0 and qt_include.search(text):
                faults.append(f"{source.relative_to(ROOT)} includes a Qt header in a layer without Qt")
        for other in sorted(links[folder] - may_link):
            faults.append(f"src/{folder} links src/{other}, which the layer table does not allow")
        if reached_qt(folder) > QT_LEVELS.get(allowed_qt, 0):
            faults.append(f"src/{folder} reaches more Qt than the table's '{allowed_qt}'")
    for name in sorted(qt_free):
        target = alias.get(name, name)
        if target not in target_folder:
            faults.append(f"{name}, named Qt-free in docs/architecture.md, is no target")
        elif target_reached_qt(target) > 0:
            faults.append(f"{name} reaches Qt, but docs/architecture.md names it Qt-free")
    for fault in faults:
        print(fault)
    if faults:
        print("The layer rules are in docs/architecture.md.")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

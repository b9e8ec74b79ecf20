#!/usr/bin/env python3
"""Checks that every page of the user manual in FOLDER exists where another
page links to it and that every picture a page shows is there and not empty.
Addresses with a scheme (https:, mailto:) are left alone. Exit 1 names each fault."""
import html.parser
import pathlib
import sys
import urllib.parse


class References(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.found = []

    def handle_starttag(self, tag, attrs):
        for name, value in attrs:
            if value and (tag, name) in {("a", "href"), ("img", "src"), ("link", "href")}:
                self.found.append(value)


def faults(folder: pathlib.Path):
    pages = sorted(folder.glob("*.html"))
    if not (folder / "index.html").is_file():
        yield "index.html is missing"
    for page in pages:
        parser = References()
        parser.feed(page.read_text(encoding="utf-8"))
        for reference in parser.found:
            parts = urllib.parse.urlsplit(reference)
            if parts.scheme or not parts.path:
                continue
            target = (page.parent / urllib.parse.unquote(parts.path)).resolve()
            if not target.is_file() or target.stat().st_size == 0:
                yield f"{page.name}: {reference} is missing or empty"


def main():
    problems = list(faults(pathlib.Path(sys.argv[1])))
    for problem in problems:
        print(f"manual: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

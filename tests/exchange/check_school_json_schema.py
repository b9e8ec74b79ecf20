#!/usr/bin/env python3
"""Every school JSON the round-trip test dumps must validate against the
published schema, checked with the Debian python3-jsonschema validator.

Usage: check_school_json_schema.py SCHEMA ROUNDTRIP_TEST_BINARY"""
import json
import os
import pathlib
import subprocess
import sys
import tempfile

import jsonschema


def main():
    schema_path, test_binary = sys.argv[1], sys.argv[2]
    schema = json.loads(pathlib.Path(schema_path).read_text(encoding="utf-8"))
    validator_class = jsonschema.validators.validator_for(schema)
    validator_class.check_schema(schema)
    validator = validator_class(schema)

    # The schema must not accept anything: a school with a lesson of no kind
    # and a name that is a number is not one.
    broken = {"periodsPerDay": 6, "daysPerWeek": 5, "morningPeriods": 3, "teachers": [7],
              "classes": [], "subjects": [], "allocations": [],
              "lessons": [{"teacher": "张三", "class": "一班", "subject": "语文", "period": 1, "day": 1}]}
    if validator.is_valid(broken):
        sys.exit("the schema accepts a school with a numeric name and a lesson without a kind")

    with tempfile.TemporaryDirectory() as folder:
        environment = dict(os.environ, ZORVEX_SCHOOL_JSON_DUMPS=folder)
        subprocess.run([test_binary, "--gtest_filter=SchoolJsonRoundTrip.*"], env=environment, check=True,
                       stdout=subprocess.DEVNULL)
        dumps = sorted(pathlib.Path(folder).glob("*.json"))
        if len(dumps) < 25:
            sys.exit(f"only {len(dumps)} dumps were written")
        failures = 0
        for dump in dumps:
            school = json.loads(dump.read_text(encoding="utf-8"))
            for error in validator.iter_errors(school):
                failures += 1
                print(f"{dump.name}: {error.json_path}: {error.message}")
        if failures:
            sys.exit(f"{failures} schema errors")
        print(f"{len(dumps)} dumps valid")


if __name__ == "__main__":
    main()

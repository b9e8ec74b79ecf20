#!/usr/bin/env python3
"""Turns Google Benchmark JSON files into bench/RESULTS.md: one table per program, median figures."""
import json
import pathlib
import platform
import sys


def fmt(value):
    if isinstance(value, float):
        return f"{value:.3g}" if abs(value) < 1000 else f"{value:,.0f}"
    return str(value)


def main(json_dir, out_path):
    lines = ["# Benchmark results", ""]
    files = sorted(pathlib.Path(json_dir).glob("*.json"))
    context = json.loads(files[0].read_text())["context"] if files else {}
    lines.append(f"Machine: {platform.node()}, {context.get('num_cpus', '?')} CPUs at "
                 f"{context.get('mhz_per_cpu', '?')} MHz, {platform.platform()}; "
                 f"run {context.get('date', '?')}; Release build; median of 5 repetitions.")
    lines.append("")
    lines.append("Made by `scripts/bench.sh`.")
    for path in files:
        data = json.loads(path.read_text())
        rows = [b for b in data["benchmarks"] if b.get("aggregate_name") == "median"]
        if not rows:
            continue
        counters = []
        skip = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
                "real_time", "cpu_time", "time_unit", "aggregate_name", "aggregate_unit", "family_index",
                "per_family_instance_index", "label", "error_occurred", "error_message"}
        for row in rows:
            for key in row:
                if key not in skip and key not in counters:
                    counters.append(key)
        lines += ["", f"## {path.stem}", "",
                  "| benchmark | time | CPU | " + " | ".join(counters) + " |",
                  "|---" * (3 + len(counters)) + "|"]
        for row in rows:
            unit = row.get("time_unit", "ns")
            cells = [row["run_name"], f"{fmt(row['real_time'])} {unit}", f"{fmt(row['cpu_time'])} {unit}"]
            cells += [fmt(row.get(key, "")) for key in counters]
            lines.append("| " + " | ".join(cells) + " |")
    pathlib.Path(out_path).write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])

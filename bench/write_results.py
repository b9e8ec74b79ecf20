#!/usr/bin/env python3
"""Turns benchmark JSON files into bench/RESULTS.md: the whole-process times of zorvex-cli (hyperfine,
in the folder process/), then one table per Google Benchmark program, median figures. The figures from
before the last round of speed work (bench/baseline.md, written the same way by --baseline) follow."""
import json
import pathlib
import platform
import sys


def fmt(value):
    if isinstance(value, float):
        return f"{value:.3g}" if abs(value) < 1000 else f"{value:,.0f}"
    return str(value)


def process_table(json_dir):
    files = sorted(pathlib.Path(json_dir, "process").glob("*.json"))
    if not files:
        return []
    lines = ["", "## zorvex-cli as a whole process", "",
             "hyperfine, one warm-up, 20 runs (`bench/process_times.sh`).", "",
             "| command | median | mean ± σ | min | CPU (user + system, mean) |", "|---|---|---|---|---|"]
    for path in files:
        r = json.loads(path.read_text())["results"][0]
        lines.append(f"| {r['command']} | {r['median'] * 1000:.2f} ms | {r['mean'] * 1000:.2f} ± "
                     f"{r['stddev'] * 1000:.2f} ms | {r['min'] * 1000:.2f} ms | "
                     f"{(r['user'] + r['system']) * 1000:.2f} ms |")
    return lines


def main(json_dir, out_path, baseline=False):
    lines = ["# Benchmark results", ""]
    files = sorted(pathlib.Path(json_dir).glob("*.json"))
    context = json.loads(files[0].read_text())["context"] if files else {}
    lines.append(f"Machine: {platform.node()}, {context.get('num_cpus', '?')} CPUs at "
                 f"{context.get('mhz_per_cpu', '?')} MHz, {platform.platform()}; "
                 f"run {context.get('date', '?')}; Release build; median of 5 repetitions.")
    lines.append("")
    lines.append("Made by `scripts/bench.sh`.")
    lines += process_table(json_dir)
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
    if baseline:
        # Kept as the figures to compare with: headings one level down.
        lines = ["#" + line if line.startswith("#") else line for line in lines[1:]]
        lines.insert(0, "## Before: " + baseline)
    else:
        before = pathlib.Path(__file__).with_name("baseline.md")
        if before.exists():
            lines += ["", before.read_text().rstrip()]
    pathlib.Path(out_path).write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    if len(sys.argv) == 5 and sys.argv[1] == "--baseline":
        main(sys.argv[2], sys.argv[3], baseline=sys.argv[4])
    elif len(sys.argv) == 3:
        main(sys.argv[1], sys.argv[2])
    else:
        sys.exit("usage: write_results.py JSON_DIR RESULTS.md | --baseline JSON_DIR baseline.md TITLE")

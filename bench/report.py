#!/usr/bin/env python3
"""Turns the JSON of a tarnevik_bench run into the table of BENCHMARKS.md (medians only).

    tarnevik_bench --benchmark_out=run.json --benchmark_out_format=json ...
    bench/report.py run.json
    bench/report.py run.json --before earlier.json   # with the earlier run's medians beside
"""
import json
import sys

# What each benchmark is, for the table; the floors are the counters ending in _ms.
NAMES = {
    "BM_Scan": "scan of the full catalogue",
    "BM_Paint": "element paint",
    "BM_Rainbow": "rainbow",
    "BM_Scale": "scale",
    "BM_InspectorMove": "inspector mouse move, both labels repainted whole at once",
    "BM_InspectorMoveAsShown": "inspector mouse move, the window's repaint as the event loop gives it",
    "BM_ZoomStep": "zoom step",
    "BM_ScrollStep": "scroll step",
    "BM_GrowthScan": "growth: scan",
    "BM_GrowthPaint": "growth: iron paint, full range",
    "BM_StartUp": "start-up to the painted main window (wall clock)",
    "BM_CompareRepaint": "comparison: 8 strips of iron, full range, repainted",
    "BM_CompareRepaintMeasured": "comparison: a measured strip over 7 strips of iron, full range, repainted",
    "BM_ComparePointerMove": "comparison: pointer move over the stack",
}
ELEMENTS = {"26": "iron", "92": "uranium", "1": "hydrogen"}


def describe(name):
    base, *args = name.split("/")
    text = NAMES.get(base, base)
    parts = dict(a.split(":", 1) for a in args if ":" in a)
    if base == "BM_Paint":
        text += ", %s, %s, %s" % (
            ELEMENTS.get(parts.get("z"), "z=" + parts.get("z", "?")),
            "full range" if parts.get("full") == "1" else "visible band",
            "log10" if parts.get("log") == "1" else "linear",
        )
    elif "log" in parts:
        text += ", log10" if parts["log"] == "1" else ", linear"
    elif "iron" in parts:
        text += ", over iron" if parts["iron"] == "1" else ", over the rainbow"
    elif "repaint" in parts:
        text += ", labels repainted" if parts["repaint"] == "1" else ", texts set"
    elif "points" in parts:
        text += ", %s points" % parts["points"]
    elif "iron_x" in parts:
        text += ", iron ×" + parts["iron_x"]
    return text


def medians(path):
    with open(path) as f:
        run = json.load(f)
    return [b for b in run["benchmarks"] if b.get("aggregate_name") == "median"]


def main():
    rows = medians(sys.argv[1])
    before = {}
    if len(sys.argv) > 3 and sys.argv[2] == "--before":
        before = {b["run_name"]: b for b in medians(sys.argv[3])}
    if before:
        print("| operation | before (ms) | ratio before | median (ms) | floors (ms) "
              "| ratio to the first floor | extra |")
        print("|---|---:|---:|---:|---|---:|---|")
    else:
        print("| operation | median (ms) | floors (ms) | ratio to the first floor | extra |")
        print("|---|---:|---|---:|---|")
    for b in rows:
        name = b["run_name"].replace("/manual_time", "")
        op = b.get("op_ms")
        if op is None:
            continue
        floors = ", ".join(
            "%s %.3f" % (k[:-3], v) for k, v in b.items() if k.endswith("_ms") and k != "op_ms"
        )
        extra = []
        if "records" in b:
            extra.append("%d records" % b["records"])
        if "ns_per_record" in b:
            extra.append("%.0f ns/record" % b["ns_per_record"])
        if name.startswith("BM_Paint") or name.startswith("BM_GrowthPaint"):
            extra.append("%.1f %% of a 60 fps frame" % (op / (1000 / 60) * 100))
            if "reads_ms" in b:
                target = 1.15 * b["reads_ms"] + 0.3
                extra.append("target %.2f: %s" % (target, "met" if op <= target else "missed"))
        if "target" in b and "met" in b:
            extra.append("target %.2f: %s" % (b["target"], "met" if op < b["target"] else "missed"))
        ratio = "%.2f" % b["ratio"] if "ratio" in b else ""
        if before:
            earlier = before.get(b["run_name"], {})
            print(
                "| %s | %s | %s | %.3f | %s | %s | %s |"
                % (describe(name),
                   "%.3f" % earlier["op_ms"] if "op_ms" in earlier else "",
                   "%.2f" % earlier["ratio"] if "ratio" in earlier else "",
                   op, floors, ratio, "; ".join(extra))
            )
        else:
            print("| %s | %.3f | %s | %s | %s |" % (describe(name), op, floors, ratio,
                                                    "; ".join(extra)))


if __name__ == "__main__":
    main()

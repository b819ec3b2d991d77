#!/usr/bin/env python3
"""`zoo plot` draws a report as SVG that an XML reader takes whole: the two panels with their
lines, one mark per purchase with its zone and price, at its time, and axes that cover the data
with round ends. Usage: check_plot.py ZOO_EXECUTABLE"""
import json
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

SVG = "{http://www.w3.org/2000/svg}"


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def labels(group):
    return [t.text for t in group.iter(SVG + "text")]


def main():
    zoo = sys.argv[1]
    timeline = [{"time": float(t), "money": min(430, 3 * t), "stars": t // 14, "zooLevel": 1,
                 "visitorsServed": 0, "visitorsWaiting": 0} for t in range(1, 151)]
    report = {"timeline": timeline,
              "purchases": [{"time": 30.0, "zone": "Level/Zones/BuyingZone_1", "price": 100},
                            {"time": 120.0, "zone": "Level/Zones/Odd <&> Zone", "price": 150}],
              "stuck": [{"time": 90.0, "where": "Level/Reception", "why": "no \"visitor\""}]}
    with tempfile.TemporaryDirectory() as folder:
        source = Path(folder) / "run.json"
        out = Path(folder) / "run.svg"
        source.write_text(json.dumps(report))
        done = subprocess.run([zoo, "plot", str(source), str(out)], capture_output=True, text=True)
        if done.returncode != 0:
            fail("zoo plot exited %d: %s" % (done.returncode, done.stderr))
        root = ET.parse(out).getroot()  # raises on a file that is not well-formed XML

    if root.tag != SVG + "svg" or not root.get("viewBox"):
        fail("the root is %s without a viewBox" % root.tag)
    groups = {}
    for g in root.iter(SVG + "g"):
        groups.setdefault(g.get("class"), []).append(g)

    # The time axis: 150 s is 2.5 game minutes, ticks every half minute.
    time_axis = groups["time-axis"][0]
    ticks = labels(time_axis)
    if ticks[:-1] != ["0", "0.5", "1", "1.5", "2", "2.5"] or ticks[-1] != "game minutes":
        fail("time axis labels %s" % ticks)
    tick_x = [float(l.get("x1")) for l in time_axis.iter(SVG + "line")]
    left, right = tick_x[0], tick_x[-1]

    # Value axes start at 0 and end at a round value at or above the largest value.
    for name, largest, expected_top in (("money", 430, "500"), ("stars", 10, "10")):
        values = labels(groups[name + "-axis"][0])[1:]
        if values[0] != "0" or values[-1] != expected_top:
            fail("%s axis runs %s to %s, expected 0 to %s" % (name, values[0], values[-1], expected_top))
        lines = [p for p in root.iter(SVG + "polyline") if p.get("class") == name]
        if len(lines) != 1 or len(lines[0].get("points").split()) != len(timeline):
            fail("the %s line has not one point per entry" % name)

    # One mark per purchase, named and priced, at its time on the time axis.
    marks = groups.get("purchase", [])
    if len(marks) != 2:
        fail("%d purchase marks" % len(marks))
    for mark, purchase, name in zip(marks, report["purchases"], ["BuyingZone_1 100", "Odd <&> Zone 150"]):
        if name not in labels(mark):
            fail("mark labels %s, expected %s" % (labels(mark), name))
        x = float(mark.find(SVG + "line").get("x1"))
        expected = left + (right - left) * (purchase["time"] / 60.0) / 2.5
        if abs(x - expected) > 0.6:
            fail("mark of %s at x %.1f, expected %.1f" % (name, x, expected))
        if purchase["zone"] not in mark.find(SVG + "title").text:
            fail("mark title %s" % mark.find(SVG + "title").text)
    if len(groups.get("stuck", [])) != 1:
        fail("the stuck event is not marked")
    # An empty report (a run cut short at once) still draws: a minute of time, values 0 to 1.
    with tempfile.TemporaryDirectory() as folder:
        source = Path(folder) / "empty.json"
        out = Path(folder) / "empty.svg"
        source.write_text(json.dumps({"timeline": [], "purchases": [], "stuck": []}))
        done = subprocess.run([zoo, "plot", str(source), str(out)], capture_output=True, text=True)
        if done.returncode != 0:
            fail("zoo plot of an empty report exited %d: %s" % (done.returncode, done.stderr))
        empty = ET.parse(out).getroot()
    ends = {}
    for g in empty.iter(SVG + "g"):
        ends[g.get("class")] = labels(g)
    if ends["time-axis"][-2] != "1" or ends["money-axis"][-1] != "1" or ends["stars-axis"][-1] != "1":
        fail("empty report axes %s" % ends)
    print("ok")


if __name__ == "__main__":
    main()

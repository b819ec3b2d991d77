#!/usr/bin/env python3
"""Resident memory of a long headless autoplay, one sample per game minute.

    tools/rss-curve.py [--zoo build/release/app/zoo] [--minutes 1440] [--out curve.csv]

Runs the bot for --minutes game minutes on a scratch data folder and, at each of its progress
lines ("autoplay H:MM money ..."), reads the process's resident set (VmRSS) from /proc. Writes
game minute, resident kB and wall seconds as CSV and prints the first, warm-up and last figures
with the growth after warm-up, which stays flat when pools are bounded.
"""
import argparse
import csv
import re
import subprocess
import sys
import tempfile
import time


def resident_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--zoo", default="build/release/app/zoo")
    parser.add_argument("--minutes", type=int, default=1440)
    parser.add_argument("--warm-up", type=int, default=60, help="game minutes before growth is counted")
    parser.add_argument("--out", default="rss-curve.csv")
    args = parser.parse_args()

    progress = re.compile(r"^autoplay (\d+):(\d\d) ")
    with tempfile.TemporaryDirectory(prefix="zoo-rss-") as data:
        command = [args.zoo, "--headless", "--autoplay", "--minutes", str(args.minutes), "--data-dir", data,
                   "--log-level", "error"]
        start = time.monotonic()
        game = subprocess.Popen(command, stdout=subprocess.PIPE, text=True)
        samples = []
        for line in game.stdout:
            match = progress.match(line)
            if match:
                minute = int(match.group(1)) + int(match.group(2)) / 60
                samples.append((minute, resident_kb(game.pid), time.monotonic() - start))
        status = game.wait()
    with open(args.out, "w", newline="") as out:
        writer = csv.writer(out)
        writer.writerow(["game_minute", "rss_kb", "wall_s"])
        writer.writerows((f"{m:.0f}", kb, f"{s:.1f}") for m, kb, s in samples)
    if status != 0 or not samples:
        print(f"the run ended with status {status} after {len(samples)} samples", file=sys.stderr)
        return 1
    warm = [s for s in samples if s[0] >= args.warm_up] or samples
    first, last = samples[0], samples[-1]
    print(f"{len(samples)} samples over {last[0]:.0f} game minutes in {last[2]:.0f} s wall")
    print(f"resident: {first[1] / 1024:.1f} MB at minute {first[0]:.0f}, {warm[0][1] / 1024:.1f} MB at minute "
          f"{warm[0][0]:.0f}, {last[1] / 1024:.1f} MB at minute {last[0]:.0f}; peak after warm-up "
          f"{max(s[1] for s in warm) / 1024:.1f} MB; growth after warm-up {(last[1] - warm[0][1]) / 1024:+.1f} MB")
    return 0


if __name__ == "__main__":
    sys.exit(main())

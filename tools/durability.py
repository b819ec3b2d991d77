#!/usr/bin/env python3
"""Kills the autoplay bot at random moments and checks its store after every kill.

    tools/durability.py --kills 1000 [--seed S] [--zoo build/release/app/zoo] [--lanes N]

Each lane plays on its own data dir: it starts `zoo --headless --autoplay --data-dir DIR
--commit-log DIR/commits-N.log`, SIGKILLs it after a seeded random delay (during loading, in
mid-play, or just after the commit log showed a payment), and starts it again on the same store,
where the bot carries the saved game on. A run that buys every zone before its kill ends the game
on that dir; the lane starts over on a fresh one. After every kill (and every finished run):

  corrupt  the store does not open, lacks the table, or PRAGMA integrity_check is not "ok";
  lost     a value the commit log reported as committed is not in the store:
           - every zone logged as bought on this dir (any run) has its cost key at 0 or less;
           - the money logged is there: the store has a "Money" key once money was logged, and
             its state is at or after the last logged line. Money alone may go either way after
             that line, so the check is on the total ever earned, E = Money + the coins paid
             into zones (default cost - remaining cost, for each zone with a key), which only
             grows during play: E >= last logged money + the default costs of the zones logged
             as bought, and E never falls below the E of the previous check on this dir;
  books    the books do not balance: Money < 0, a zone's remaining cost outside [.., default],
           or the stored stars differ from the stars of what is bought and chosen: each bought
           buying zone's _starsForPurchase plus, for each aviary with a chosen animal (its
           _animalIndex key), the Stars of that animal at the aviary's level (upgrade zones
           bought). Stars given twice, or given without the purchase, show here.
  At the end of a game (every zone bought, the bot done), every upgraded aviary must have its
  animal chosen: an upgrade paid for whose choice a kill took away is a lost value.

Prints a line per failure and a summary; exits 1 on any failure, keeping each failing store
(the first few) under --keep. Not part of the test suite: run it by hand, CI runs 20 kills.
"""

import argparse
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
COST_SUFFIX = "_currentCost"
INDEX_SUFFIX = "_animalIndex"
STARS_KEY = "hotel_stars_count"
MONEY_KEY = "Money"
KEEP_AT_MOST = 10


def object_path(obj):
    parent = obj.get("parent", "")
    return f"{parent}/{obj['name']}" if parent else obj["name"]


class Level:
    """What the checks need from the level file: zones with prices and stars, the aviaries."""

    def __init__(self, file):
        data = json.loads(Path(file).read_text())
        by_path = {object_path(o): o for o in data["objects"]}
        self.zones = {}  # cost key -> (default cost, stars, kind)
        for obj in data["objects"]:
            look = obj.get("look", {})
            kind = look.get("template")
            if kind not in ("BuyingZone", "UpgradeZone"):
                continue
            fields = look.get("fields", {}).get(kind, {})
            self.zones[obj["name"] + COST_SUFFIX] = (fields.get("DefaultCost", 500),
                                                     fields.get("_starsForPurchase", 0) if kind == "BuyingZone" else 0)
        self.aviaries = []  # (index key, upgrade cost keys, [[stars of each variant] per level])
        for obj in data["objects"]:
            for comp in obj.get("components", []):
                if comp["type"] != "Aviary":
                    continue
                fields = comp["fields"]
                upgrades = []
                room = by_path.get(fields.get("_roomLevel", ""))
                for c in (room or {}).get("components", []):
                    if c["type"] == "LevelByUpgrades":
                        upgrades = [p.rsplit("/", 1)[-1] + COST_SUFFIX for p in c["fields"]["_upgradesZones"]]
                levels = [[self.animal_stars(by_path[p]) for p in variants] for variants in fields["_animalsLevels"]]
                self.aviaries.append((obj["name"] + INDEX_SUFFIX, upgrades, levels))

    @staticmethod
    def animal_stars(obj):
        for c in obj.get("components", []):
            if c["type"] == "AviaryAnimalInfo":
                return c["fields"].get("Stars", 0)
        return 0

    def earned(self, values):
        paid = sum(default - max(values[key], 0) for key, (default, _) in self.zones.items() if key in values)
        return values.get(MONEY_KEY, 0) + paid

    def expected_stars(self, values):
        stars = sum(s for key, (_, s) in self.zones.items() if values.get(key, 1) <= 0)
        for index_key, upgrades, levels in self.aviaries:
            if index_key not in values or not levels:
                continue
            level = min(sum(1 for k in upgrades if values.get(k, 1) <= 0), len(levels) - 1)
            variants = levels[level]
            if variants:
                stars += variants[min(max(values[index_key], 0), len(variants) - 1)]
        return stars

    def unchosen(self, values):
        """The aviaries upgraded (their upgrade zones paid) whose animal was never chosen."""
        return [key.removesuffix(INDEX_SUFFIX) for key, upgrades, _ in self.aviaries
                if key not in values and any(values.get(k, 1) <= 0 for k in upgrades)]

    def all_bought(self, values):
        return all(values.get(key, 1) <= 0 for key in self.zones)


def read_store(file):
    """(values, None) or (None, why it is corrupt)."""
    if not file.exists():
        return {}, None  # killed before the store was made: nothing was committed
    try:
        db = sqlite3.connect(f"file:{file}?mode=ro", uri=True)
        try:
            result = db.execute("PRAGMA integrity_check").fetchall()
            if result != [("ok",)]:
                return None, f"integrity_check: {result[:3]}"
            tables = {r[0] for r in db.execute("SELECT name FROM sqlite_master WHERE type='table'")}
            if "prefs" not in tables:
                # A kill before the first commit leaves an empty file; anything else is damage.
                return ({}, None) if not tables else (None, f"no prefs table, tables {sorted(tables)}")
            return {k: v for k, v in db.execute("SELECT key, value FROM prefs")}, None
        finally:
            db.close()
    except sqlite3.Error as e:
        return None, f"does not open: {e}"


def read_log(file):
    """(last money or None, bought cost keys) from the whole lines of a commit log."""
    money, bought = None, set()
    if not file.exists():
        return money, bought
    for line in file.read_text(errors="replace").splitlines(keepends=True):
        if not line.endswith("\n") or line.startswith("#"):
            continue  # the last line may be cut short by the kill
        words = line.split()
        if len(words) == 4 and words[2] == "money":
            money = int(words[3])
        elif len(words) == 6 and words[2] == "bought" and words[4] == "key":
            bought.add(words[5])
    return money, bought


class Lane:
    def __init__(self, number, args, level, rng, totals, lock):
        self.number, self.args, self.level, self.rng = number, args, level, rng
        self.totals, self.lock = totals, lock
        self.games = 0
        self.new_dir()

    def new_dir(self):
        self.games += 1
        self.dir = Path(self.args.work) / f"lane{self.number}-game{self.games}"
        shutil.rmtree(self.dir, ignore_errors=True)
        self.dir.mkdir(parents=True)
        self.runs = 0
        self.bought = set()  # every zone logged as bought on this dir
        self.earned = 0      # E at the previous check

    def fail(self, kind, what):
        with self.lock:
            self.totals[kind] += 1
            kept = ""
            if self.totals["kept"] < KEEP_AT_MOST:
                self.totals["kept"] += 1
                target = Path(self.args.keep) / f"{self.dir.name}-run{self.runs}-{kind}"
                shutil.rmtree(target, ignore_errors=True)
                shutil.copytree(self.dir, target)
                kept = f" (kept in {target})"
            print(f"FAIL {kind}: {self.dir.name} run {self.runs}: {what}{kept}", flush=True)

    def delay(self, log):
        """Waits for this kill's moment; returns False when the run ended first."""
        band = self.rng.random()
        if band < 0.25:
            wait_for, deadline = None, self.rng.uniform(0.0, 0.3)   # loading the zoo
        elif band < 0.6:
            wait_for, deadline = None, self.rng.uniform(0.3, 2.0)   # mid-play
        else:
            wait_for, deadline = self.rng.uniform(0.0, 0.05), 3.0   # just after a payment
        start = time.monotonic()
        size = None
        while time.monotonic() - start < deadline:
            if self.process.poll() is not None:
                return False
            if wait_for is not None:
                now = log.stat().st_size if log.exists() else 0
                if size is not None and now > size:
                    time.sleep(wait_for)
                    return self.process.poll() is None
                size = now
            time.sleep(0.002)
        return self.process.poll() is None

    def run_once(self):
        self.runs += 1
        log = self.dir / f"commits-{self.runs}.log"
        with open(self.dir / f"output-{self.runs}.txt", "wb") as out:
            self.process = subprocess.Popen(
                [self.args.zoo, "--headless", "--autoplay", "--data-dir", str(self.dir), "--commit-log", str(log)],
                stdout=out, stderr=subprocess.STDOUT, cwd=REPO)
            killed = self.delay(log)
            if killed:
                self.process.send_signal(signal.SIGKILL)
            code = self.process.wait()
        self.check(log)
        if not killed and code != 0:
            self.fail("exit", f"the bot ended with status {code} (see output-{self.runs}.txt)")
            return None
        return killed

    def check(self, log):
        values, corrupt = read_store(self.dir / "prefs.sqlite")
        if corrupt:
            self.fail("corrupt", corrupt)
            self.new_dir()
            return
        money, bought = read_log(log)
        self.bought |= bought
        lost = sorted(k for k in self.bought if values.get(k, 1) > 0)
        if lost:
            self.fail("lost", f"zones logged as bought are not: {lost}")
        if money is not None and MONEY_KEY not in values:
            self.fail("lost", f"money {money} was logged, the store has none")
        earned = self.level.earned(values)
        floor = (money or 0) + sum(self.level.zones[k][0] for k in self.bought if k in self.level.zones)
        if money is not None and earned < floor:
            self.fail("lost", f"earned {earned} (money {values.get(MONEY_KEY)}) is older than the log's "
                              f"last money {money} with {len(self.bought)} zones bought (at least {floor})")
        if earned < self.earned:
            self.fail("lost", f"earned {earned} fell below {self.earned} of the previous check")
        self.earned = max(self.earned, earned)
        self.check_books(values)

    def check_books(self, values):
        if values.get(MONEY_KEY, 0) < 0:
            self.fail("books", f"money {values[MONEY_KEY]}")
        for key, (default, _) in self.level.zones.items():
            if key in values and values[key] > default:
                self.fail("books", f"{key} is {values[key]}, above its price {default}")
        stars, expected = values.get(STARS_KEY, 0), self.level.expected_stars(values)
        if stars != expected:
            self.fail("books", f"stars {stars}, what is bought and chosen gives {expected}")

    def play(self, kills):
        done = 0
        while done < kills:
            killed = self.run_once()
            if killed is None:
                return  # a bot that fails by itself would fail again: this lane stops
            if killed:
                done += 1
                with self.lock:
                    self.totals["kills"] += 1
            else:
                values, _ = read_store(self.dir / "prefs.sqlite")
                if values is not None and self.level.all_bought(values):
                    # The bot chooses an animal whenever one is offered: a whole game leaves none unchosen.
                    unchosen = self.level.unchosen(values)
                    if unchosen:
                        self.fail("lost", f"the game ended with upgrades paid and no animal chosen: {unchosen}")
                    with self.lock:
                        self.totals["games"] += 1
                    shutil.rmtree(self.dir, ignore_errors=True)
                    self.new_dir()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--kills", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--zoo", default=str(REPO / "build/release/app/zoo"))
    parser.add_argument("--level", default=str(REPO / "assets/levels/zoo.json"))
    parser.add_argument("--lanes", type=int, default=1, help="data dirs played side by side")
    parser.add_argument("--work", help="where the data dirs go (default: a temporary folder)")
    parser.add_argument("--keep", default="durability-failures", help="where failing stores are copied")
    args = parser.parse_args()
    if not os.access(args.zoo, os.X_OK):
        sys.exit(f"durability: {args.zoo} is not an executable (build it, or pass --zoo)")
    temporary = None
    if not args.work:
        temporary = tempfile.mkdtemp(prefix="zoo-durability-")
        args.work = temporary
    level = Level(args.level)
    totals = {"kills": 0, "games": 0, "corrupt": 0, "lost": 0, "books": 0, "exit": 0, "kept": 0}
    lock = threading.Lock()
    lanes = [Lane(n, args, level, random.Random(f"{args.seed}-{n}"), totals, lock) for n in range(args.lanes)]
    share = [args.kills // args.lanes + (1 if n < args.kills % args.lanes else 0) for n in range(args.lanes)]
    start = time.monotonic()
    threads = [threading.Thread(target=lane.play, args=(k,)) for lane, k in zip(lanes, share)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    wall = time.monotonic() - start
    failures = totals["corrupt"] + totals["lost"] + totals["books"] + totals["exit"]
    print(f"durability: {totals['kills']} kills, {totals['games']} games finished, "
          f"{totals['corrupt']} corrupt stores, {totals['lost']} lost values, {totals['books']} unbalanced books, "
          f"{totals['exit']} failed runs, {wall:.0f} s (seed {args.seed}, {args.lanes} lanes)")
    if temporary and failures == 0:
        shutil.rmtree(temporary, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

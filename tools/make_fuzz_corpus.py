#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora (fuzz/corpus/<target>/) from the game's own files.

    tools/make_fuzz_corpus.py   rewrites the seeds (after the assets or the test scripts change)

Small seeds on purpose: a fuzzer mutates every seed, so one large file (the shipped level is
65 KB) would slow each run. The shipped level is cut into one small level per kind of object it
holds (the object with its parents), the sound library into its files, and the scenario seeds are
the test scripts and one line per command. What the fuzzers add to a corpus while they run stays
out of the repository (tools/fuzz.sh keeps it under build/fuzz).
"""
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"


def level_seeds():
    level = json.loads((ROOT / "assets/levels/zoo.json").read_text())
    objects = level["objects"]
    by_path = {}
    seeds = {}
    for obj in objects:
        parent = obj.get("parent")
        path = obj["name"] if parent is None else parent + "/" + obj["name"]
        chain = ([] if parent is None else by_path[parent]) + [obj]
        by_path.setdefault(path, chain)
        look = obj.get("look", {})
        kind = (tuple(sorted(c["type"] for c in obj.get("components", []))), look.get("model"), look.get("template"))
        if kind not in seeds:
            seeds[kind] = {"settings": level["settings"], "objects": chain}
    out = {f"zoo-{i:02d}.json": json.dumps(seed) for i, seed in enumerate(seeds.values())}
    for name in ("zoo.settings.json", "stress.settings.json"):
        out[name] = (ROOT / "assets/levels" / name).read_text()
    return out


def sound_seeds():
    audio = ROOT / "assets/audio"
    designs = json.loads((audio / "SoundDesigns.json").read_text())
    out = {}
    for list_file in sorted(audio.glob("IdToSfxList*.json")):
        out[f"library-{list_file.stem}"] = (audio / "SoundDesigns.json").read_text() + "\0" + list_file.read_text()
    for member in ("sounds", "tracks"):
        for i, design in enumerate(designs.get(member, [])):
            out[f"{member}-{i:02d}"] = json.dumps({member: [design]}) + "\0"
    return out


def scenario_seeds():
    out = {p.name: p.read_text() for p in sorted((ROOT / "tests/app/cli/scenarios").glob("*.scenario"))}
    usages = set()
    for source in sorted(ROOT.glob("*/**/*.cpp")):
        if "build" in source.parts:
            continue
        for match in re.finditer(r'commands\.Add\("[^"]+",\s*"((?:[^"\\]|\\.)+)"', source.read_text()):
            usages.add(match.group(1).encode().decode("unicode_escape"))
    for i, usage in enumerate(sorted(usages)):
        out[f"usage-{i:02d}.scenario"] = usage + "\n"
    return out


def json_seeds():
    zoo = {"open": True, "money": 1200, "visitorsEver": 9007199254740993, "stars": 7, "rating": 4.5,
           "habitat": 2, "title": "Zoo \u00e9 \U0001f981", "pens": [{"name": "Aviary", "level": 3, "visitors": 65535,
                                                                  "cleanliness": 0.25}],
           "heights": [[1.5, 2], []], "prices": {"ticket": 5, "ice": 2}, "extra": {"any": [None, False, "x"]}}
    out = {"zoo.json": json.dumps(zoo), "zoo-bad-fields.json": json.dumps({"money": "lots", "level": 1e40,
                                                                           "pens": [{"level": 300}, 5], "stars": -1}),
           "settings.json": (ROOT / "assets/levels/zoo.settings.json").read_text(),
           "sfx-list.json": (ROOT / "assets/audio/IdToSfxList_UI.json").read_text(),
           "numbers.json": "[0, -0.0, 1e308, -1e-308, 18446744073709551616, 3.4028235e38, 2147483648]",
           "escapes.json": '["\\u00e9\\ud83e\\udd81", "\\n\\t\\"\\\\", "\\u0000"]',
           "duplicates.json": '{"money": 1, "money": 2, "title": "a", "title": "b"}',
           "int.json": "5"}
    return out


def corpora():
    return {"level_file": level_seeds(), "sound_library": sound_seeds(), "scenario_script": scenario_seeds(),
            "json_engine_client": json_seeds(), "json_external_client": json_seeds(), "prefs_json": json_seeds()}


def main():
    for target, seeds in corpora().items():
        folder = CORPUS / target
        folder.mkdir(parents=True, exist_ok=True)
        for old in folder.glob("*"):
            old.unlink()
        for name, text in seeds.items():
            (folder / name).write_bytes(text.encode())
    return 0


if __name__ == "__main__":
    sys.exit(main())

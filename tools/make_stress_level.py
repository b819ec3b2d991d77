#!/usr/bin/env python3
"""Writes assets/levels/stress.json and stress.settings.json: a large zoo of about 500 walkers.

The level repeats the shipped zoo's pieces (taken from assets/levels/zoo.json, so they stay in
the real format) in a grid of districts. Each district has its own reception with a long queue
and its own visitor spawner, six aviaries full of animals, a toilet room, cleaners, a porter and
its paper shelf.
Nothing is for sale: the pieces come without their buying zones, and the reception's receptionist
zone costs nothing, so the desk serves from the first frame.

Run from anywhere; `--check` compares with the checked-in files instead of writing them and exits
1 when they differ (the files were edited by hand, or this script was and nobody ran it).
"""
import copy
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
LEVELS = ROOT / "assets" / "levels"

DISTRICT_COLUMNS = 3
DISTRICT_ROWS = 3
DISTRICT_WIDTH = 38.0  # metres along x, gaps included
DISTRICT_DEPTH = 32.0  # metres along z
AVIARY_XS = (-12.0, 0.0, 12.0)
AVIARY_ROWS_Z = (6.0, -6.0)  # the back row's front faces the corridor behind the front row
QUEUE_POINTS = 6
CLEANERS_PER_DISTRICT = 2
PORTERS_PER_DISTRICT = 1
PORTER_CAPACITY = 2  # rolls a trip
SPAWN_INTERVAL = 1.0
# The animals of one aviary, cycling through the aviaries: (species, group name, count).
# Three elephants are as many as a pen holds with room for the visitors and the cleaner.
HERDS = (("Penguin", "Penguins", 12), ("Giraffe", "Giraffes", 7), ("Lion", "Lions", 6), ("Elephant", "Elephants", 3))


def read_zoo():
    return json.loads((LEVELS / "zoo.json").read_text())["objects"]


def path_of(obj):
    return obj["name"] if obj["parent"] is None else obj["parent"] + "/" + obj["name"]


def subtree(objects, path):
    """The object at `path` and everything below it, in file order, deep-copied."""
    return [copy.deepcopy(o) for o in objects if path_of(o) == path or path_of(o).startswith(path + "/")]


def rewrite_refs(value, old, new):
    """Every string naming `old` or an object below it now names the same place under `new`."""
    if isinstance(value, str):
        if value == old or value.startswith(old + "/"):
            return new + value[len(old):]
        return value
    if isinstance(value, list):
        return [rewrite_refs(v, old, new) for v in value]
    if isinstance(value, dict):
        return {k: rewrite_refs(v, old, new) for k, v in value.items()}
    return value


def place(objects, old_path, new_parent, new_name, position):
    """A piece moved under `new_parent` as `new_name` at `position`, its references following it."""
    new_path = new_parent + "/" + new_name
    placed = []
    for obj in objects:
        is_root = path_of(obj) == old_path
        obj = rewrite_refs(obj, old_path, new_path)
        if is_root:
            obj["name"] = new_name
            obj["parent"] = new_parent
            obj["position"] = [round(c, 2) for c in position]
        else:
            obj["parent"] = rewrite_refs(obj["parent"], old_path, new_path)
        placed.append(obj)
    return placed


def without_components(obj, *types):
    if "components" in obj:
        obj["components"] = [c for c in obj["components"] if c["type"] not in types]
        if not obj["components"]:
            del obj["components"]
    return obj


def component(obj, type_name):
    return next(c for c in obj["components"] if c["type"] == type_name)


def empty(name, parent, position=(0, 0, 0)):
    return {"name": name, "parent": parent, "position": list(position), "rotation": [0, 0, 0], "active": True}


def aviary(zoo, parent, name, position, herd, toilet_room):
    species, group, count = herd
    objs = [o for o in place(subtree(zoo, "Level/Zoo/Aviary_1"), "Level/Zoo/Aviary_1", parent, name, position)
            if "/Giraffes/" not in path_of(o) + "/" and "/Elephants/" not in path_of(o) + "/"]
    path = parent + "/" + name
    fields = component(objs[0], "Aviary")["fields"]
    del fields["_roomLevel"]
    fields["_toiletRoom"] = toilet_room
    fields["_animalsLevels"] = [[path + "/" + group]]
    for obj in objs:
        if path_of(obj) == path + "/AnimalArea":
            # The whole pen, not the zoo's strip along the back fence: a herd has room to wander.
            obj["position"] = [0, 0, 3.0]
            component(obj, "AnimalMoveableArea")["fields"]["_size"] = [7.6, 4.0]
    herd_group = empty(group, path)
    herd_group["components"] = [
        {"type": "AviaryAnimalInfo", "fields": {"AnimalIcon": f"portrait.{species}", "Stars": 2, "MoneyMultiplier": 1}}
    ]
    objs.append(herd_group)
    for i in range(count):
        column, row = i % 4, i // 4
        animal = empty(f"{species}{i + 1}", path + "/" + group, (-2.7 + 1.8 * column, 0, 1.4 + 1.3 * row))
        animal["rotation"] = [0, (40 * i) % 360, 0]
        animal["look"] = {"template": species, "fields": {"Animal": {"_moveableArea": path + "/AnimalArea"}}}
        objs.append(animal)
    return objs


def reception(zoo, name, position, receptionist_zone):
    """A desk whose queue starts at `position`, wherever the piece's own origin lies."""
    queue_start = next(o for o in zoo if path_of(o) == "Level/Reception/Queue")["position"]
    origin = tuple(p - q for p, q in zip(position, queue_start))
    objs = place(subtree(zoo, "Level/Reception"), "Level/Reception", "Level", name, origin)
    path = "Level/" + name
    fields = component(objs[0], "Reception")["fields"]
    fields["_upgradeZone"] = receptionist_zone
    queue = [o for o in objs if o["parent"] == path + "/Queue"]
    template = queue[0]
    objs = [o for o in objs if o["parent"] != path + "/Queue"]
    points = []
    for i in range(QUEUE_POINTS):
        point = copy.deepcopy(template)
        point["name"] = f"Point{i + 1}"
        point["position"] = [round(0.4 + 1.0 * i, 2), 0, 0]
        objs.append(point)
        points.append(path + "/Queue/" + point["name"])
    fields["_orderPoints"] = points
    return objs


def toilets(zoo, parent, name, position, first_number):
    objs = place(subtree(zoo, "Level/Zoo/Toilets"), "Level/Zoo/Toilets", parent, name, position)
    without_components(objs[0], "HideByBuyingZone")
    # A stall's name is its save key: numbered on across the zoo.
    path = parent + "/" + name
    stalls = [path_of(o) for o in objs if o["parent"] == path and o["name"].startswith("Toilet_")]
    for number, stall in enumerate(stalls, first_number):
        renamed = f"{path}/Toilet_{number}"
        objs = [rewrite_refs(o, stall, renamed) for o in objs]
        for obj in objs:
            if path_of(obj) == stall:
                obj["name"] = f"Toilet_{number}"
    return objs


def bot(zoo, template_path, parent, name, position, fields):
    obj = place(subtree(zoo, template_path), template_path, parent, name, position)[0]
    look_fields = obj["look"]["fields"]
    look_fields.pop("LevelByUpgrades", None)
    look_fields[obj["look"]["template"]].update(fields)
    return obj


def district(zoo, index, origin):
    ox, oz = origin
    tag = f"D{index + 1}"
    zoo_path = "Level/Zoo"
    objs = []
    toilet_name = f"Toilets_{tag}"
    toilet_room = f"{zoo_path}/{toilet_name}/ToiletRoom"
    objs += toilets(zoo, zoo_path, toilet_name, (ox + 9.0, 0, oz - 12.0), 2 * index + 1)
    aviaries = []
    for r, z in enumerate(AVIARY_ROWS_Z):
        for c, x in enumerate(AVIARY_XS):
            number = index * len(AVIARY_XS) * len(AVIARY_ROWS_Z) + r * len(AVIARY_XS) + c + 1
            herd = HERDS[(number - 1) % len(HERDS)]
            name = f"Aviary_{number}"
            objs += aviary(zoo, zoo_path, name, (ox + x, 0, oz + z), herd, toilet_room)
            aviaries.append(f"{zoo_path}/{name}")

    zone_name = f"UpgradeZone_{index + 1}"  # as `zoo level rename` numbers them
    zone = copy.deepcopy(next(o for o in zoo if path_of(o) == "Level/Zones/UpgradeZone_3"))
    zone.update(name=zone_name, parent="Level/Zones", position=[round(ox - 9.0, 2), 0, round(oz - 16.0, 2)])
    zone["look"]["fields"]["UpgradeZone"]["DefaultCost"] = 0
    objs.append(zone)
    desk = f"Reception_{tag}"
    objs += reception(zoo, desk, (ox - 9.0, 0, oz - 12.0), "Level/Zones/" + zone_name)

    objs.append(empty(f"CustomerSpawn_{tag}", "Level/Points", (round(ox - 3.0, 2), 0, round(oz - 15.0, 2))))
    spawner = copy.deepcopy(next(o for o in zoo if path_of(o) == "Level/Visitors"))
    spawner["name"] = f"Visitors_{tag}"
    spawner_fields = component(spawner, "CustomersManager")["fields"]
    spawner_fields["_spawnPoint"] = f"Level/Points/CustomerSpawn_{tag}"
    spawner_fields["_spawnInterval"] = SPAWN_INTERVAL
    spawner_fields["_reception"] = "Level/" + desk
    objs.append(spawner)

    for i in range(CLEANERS_PER_DISTRICT):
        # Each cleaner of a district has aviaries of its own: two sent to the same trough would
        # stand in each other's way.
        rooms = aviaries[i::CLEANERS_PER_DISTRICT]
        objs.append(bot(zoo, "Level/Staff/CleanerPost/Cleaner", "Level/Staff", f"Cleaner_{tag}_{i + 1}",
                        (ox - 1.0 + 2.0 * i, 0, oz - 13.0), {"_rooms": rooms}))
    # The district's porters serve its own toilets from a shelf beside them, not the whole zoo's
    # from one shelf they would all crowd round.
    shelf = f"PaperShelf_{tag}"
    objs += place(subtree(zoo, "Level/PaperShelf"), "Level/PaperShelf", "Level", shelf, (ox + 17.0, 0, oz - 14.0))
    for i in range(PORTERS_PER_DISTRICT):
        objs.append(bot(zoo, "Level/Staff/PorterPost/Porter", "Level/Staff", f"Porter_{tag}_{i + 1}",
                        (ox - 1.0 + 2.0 * i, 0, oz - 15.0),
                        {"_stats": [{"MoveSpeed": 2.5, "InventoryCapacity": PORTER_CAPACITY}],
                         "_toiletRooms": [toilet_room], "_shelf": "Level/" + shelf}))
    return objs, aviaries, toilet_room, "Level/" + desk, "Level/" + shelf


def build():
    zoo = read_zoo()
    width = DISTRICT_COLUMNS * DISTRICT_WIDTH
    depth = DISTRICT_ROWS * DISTRICT_DEPTH
    origins = [((c - (DISTRICT_COLUMNS - 1) / 2) * DISTRICT_WIDTH, (r - (DISTRICT_ROWS - 1) / 2) * DISTRICT_DEPTH)
               for r in range(DISTRICT_ROWS) for c in range(DISTRICT_COLUMNS)]

    objects = subtree(zoo, "Level")[:1]
    objects.append(empty("Points", "Level"))
    # The keeper starts by the middle district's desk, where the visitors come in.
    objects.append(dict(empty("PlayerSpawn", "Level/Points", (-4.0, 0, -17.0)), rotation=[0, 180, 0]))
    exit_z = round(-depth / 2 + 1.0, 2)
    objects.append(dict(empty("ExitPoint", "Level/Points", (0, 0, exit_z)), rotation=[0, 180, 0]))
    ground = copy.deepcopy(next(o for o in zoo if path_of(o) == "Level/Ground"))
    ground["look"]["size"] = [width + 4, 1, depth + 4]
    objects.append(ground)
    walkway = copy.deepcopy(next(o for o in zoo if path_of(o) == "Level/Walkway"))
    component(walkway, "NavMeshSurface")["fields"]["size"] = [width, depth]
    objects.append(walkway)
    objects += subtree(zoo, "Level/Wallet")
    zoo_info = copy.deepcopy(next(o for o in zoo if path_of(o) == "Level/Zoo"))
    objects.append(zoo_info)
    objects.append(empty("Zones", "Level"))
    objects.append(empty("Staff", "Level"))

    all_aviaries, all_toilets, desks, shelves = [], [], [], []
    for index, origin in enumerate(origins):
        objs, aviaries, toilet_room, desk, shelf = district(zoo, index, origin)
        objects += objs
        all_aviaries += aviaries
        all_toilets.append(toilet_room)
        desks.append(desk)
        shelves.append(shelf)

    # One bin for the whole zoo, in the open between two districts.
    objects += place(subtree(zoo, "Level/TrashBin"), "Level/TrashBin", "Level", "TrashBin", (DISTRICT_WIDTH / 2, 0, 0))
    info = component(zoo_info, "ZooInfo")["fields"]
    info["MainReception"] = desks[0]
    info["ToiletPapperGiver"] = shelves[0]
    info["_aviaries"] = all_aviaries
    info["ToiletRooms"] = all_toilets

    for root in ("CameraRig", "GameplayUI", "Music", "Joystick"):
        objects += subtree(zoo, root)
    return {"settings": "stress.settings.json", "objects": in_hierarchy_order(objects)}


def in_hierarchy_order(objects):
    """Each object followed by its children, depth first, siblings in the order they were made."""
    children = {}
    for obj in objects:
        children.setdefault(obj["parent"], []).append(obj)
    ordered = []

    def visit(parent):
        for obj in children.get(parent, []):
            ordered.append(obj)
            visit(path_of(obj))

    visit(None)
    assert len(ordered) == len(objects), "an object's parent is missing"
    return ordered


def dumps(value):
    text = json.dumps(value, indent=2)
    # Short lists of numbers or strings on one line, as the shipped level writes them.
    return re.sub(r"\[\s+((?:-?[\d.]+|\"[^\"\n]*\")(?:,\s+(?:-?[\d.]+|\"[^\"\n]*\"))*)\s+\]",
                  lambda m: "[" + re.sub(r",\s+", ", ", m.group(1)) + "]"
                  if len(m.group(1)) < 200 else m.group(0), text) + "\n"


def main():
    settings = json.loads((LEVELS / "zoo.settings.json").read_text())
    files = {LEVELS / "stress.json": dumps(build()), LEVELS / "stress.settings.json": dumps(settings)}
    if "--check" in sys.argv[1:]:
        stale = [str(p) for p, text in files.items() if not p.exists() or p.read_text() != text]
        for p in stale:
            print(f"{p} differs from what {pathlib.Path(__file__).name} writes", file=sys.stderr)
        return 1 if stale else 0
    for p, text in files.items():
        p.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())

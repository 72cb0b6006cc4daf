#!/usr/bin/env python3
"""The room check: the game's rooms keep their layer order, each class lives in one room, and the
engine knows nothing of the game. Every failure names the file, the line and the rule broken.

A room is a top-level folder of the game; flow/core, flow/services, flow/pages and app/assembly are
rooms of their own, because they sit on different layers (the bus below everything, the services
below the board, the pages above it). Only quoted includes of project headers count.

Rules:
  up      a room includes only rooms below it in LAYERS;
  peer    rooms of one layer do not include each other, except where PEER_USES says so;
  engine  engine/ includes no header of the game;
  class   every `Class::member(` defined in a .cpp lives in the room whose header declares the
          class (a class declared in two rooms under one name may be defined in either);
  cycle   no ring of includes between rooms (implied by the above; still named when it happens).
"""
import os
import re
import sys

# Top first; a room may include the rooms of the layers below its own. The README's "Rooms"
# section shows the same list: keep the two alike.
LAYERS = [
    ["app"],
    ["app/assembly"],
    ["rewards", "challenges", "shop", "debug", "prototype"],
    ["flow/pages"],
    ["pagekit"],
    ["board"],
    ["flow"],
    ["economy"],
    ["flow/services"],
    ["puzzle", "record", "platform"],
    ["flow/core"],
    ["engine"],
]

# Peers that may use another room of their own layer. Kept acyclic: the cycle rule fails otherwise.
PEER_USES = {
    # The debug console and the autoplay drive every page room.
    "debug": {"rewards", "challenges", "shop"},
    # The challenge pages show cash as the reward pages do; the settle page opens the shop.
    "challenges": {"rewards", "shop"},
    # The platform formats amounts with the record's number text.
    "platform": {"record"},
}

GAME_FOLDERS = {"app", "game"} | {room.split("/", 1)[0] for layer in LAYERS for room in layer} - {"engine"}
RANK = {room: i for i, layer in enumerate(LAYERS) for room in layer}
SUB_ROOMS = sorted((room for room in RANK if "/" in room), key=len, reverse=True)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
# A class or struct with a body (not a forward declaration), at any indentation.
CLASS_DECL = re.compile(r'^\s*(?:template\s*<[^>]*>\s*)?(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)'
                        r'(?:\s+final)?\s*(?::[^;{]*)?\{')
# A member defined out of its class: at the start of a line (bodies are indented), an optional
# return type, then `Qualifier::Class::member(`.
MEMBER_DEF = re.compile(r'^(?!return\b)(?=[A-Za-z_])[^(;={}]*?\b(\w+)::(~?\w+|operator\s*[^\s(]+)\s*\(')
KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "static_assert", "decltype"}


def room_of(path):
    path = path.replace(os.sep, "/")
    for sub in SUB_ROOMS:
        if path.startswith(sub + "/"):
            return sub
    top = path.split("/", 1)[0]
    return top if top in RANK else None


def source_files(root):
    for top in sorted({room.split("/", 1)[0] for room in RANK}):
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    path = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
                    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                        yield path, f.read().splitlines()


def without_comments(lines):
    """The lines with // and /* */ comments blanked (string literals are left alone: good enough
    for includes and definitions at the start of a line)."""
    out, in_block = [], False
    for line in lines:
        text, i = "", 0
        while i < len(line):
            if in_block:
                end = line.find("*/", i)
                if end < 0:
                    i = len(line)
                else:
                    in_block, i = False, end + 2
            elif line.startswith("//", i):
                break
            elif line.startswith("/*", i):
                in_block, i = True, i + 2
            else:
                text += line[i]
                i += 1
        out.append(text)
    return out


def check_includes(path, lines, edges, failures):
    src = room_of(path)
    for number, line in enumerate(lines, 1):
        m = INCLUDE.match(line)
        if not m:
            continue
        header = m.group(1)
        where = f"{path}:{number}: includes {header}"
        if src == "engine":
            if header.split("/", 1)[0] in GAME_FOLDERS:
                failures.append(f"{where}: rule engine: the engine includes no header of the game")
            continue
        dst = room_of(header)
        if not dst or dst == src:
            continue
        edges.setdefault((src, dst), where)
        if RANK[dst] < RANK[src]:
            failures.append(f"{where}: rule up: {src} sits below {dst} and may not include it")
        elif RANK[dst] == RANK[src] and dst not in PEER_USES.get(src, ()):
            failures.append(f"{where}: rule peer: {src} and {dst} are peers and may not include each other")


def check_classes(files, failures):
    declared = {}  # class name -> rooms whose files declare it
    for path, lines in files:
        for line in lines:
            m = CLASS_DECL.match(line)
            if m:
                declared.setdefault(m.group(1), set()).add(room_of(path))
    for path, lines in files:
        if not path.endswith(".cpp"):
            continue
        room = room_of(path)
        for number, line in enumerate(lines, 1):
            m = MEMBER_DEF.match(line)
            if not m or m.group(1) in KEYWORDS:
                continue
            cls, member = m.group(1), m.group(2)
            rooms = declared.get(cls)
            if rooms and room not in rooms:
                homes = ", ".join(sorted(rooms))
                failures.append(f"{path}:{number}: defines {cls}::{member}: rule class: {cls} is declared in "
                                f"{homes}, so its members are defined there")


def find_cycles(edges):
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
    # Tarjan's strongly connected components; each component of two or more rooms is a cycle.
    index, low, stack, on_stack, comps = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                comps.append(sorted(comp))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return comps


def cycle_path(comp, edges):
    # One concrete cycle through the component, for the message.
    members = set(comp)
    start = comp[0]
    path, seen = [start], {start}
    while True:
        here = path[-1]
        nexts = sorted(b for (a, b) in edges if a == here and b in members)
        if start in nexts and len(path) > 1:
            return path + [start]
        fresh = [b for b in nexts if b not in seen]
        if not fresh:
            return path + [start]
        path.append(fresh[0])
        seen.add(fresh[0])


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.getcwd()
    files = [(path, without_comments(lines)) for path, lines in source_files(root)]
    edges, failures = {}, []
    for path, lines in files:
        check_includes(path, lines, edges, failures)
    check_classes(files, failures)
    for comp in find_cycles(edges):
        path = cycle_path(comp, edges)
        failures.append("rule cycle: include cycle " + " -> ".join(path) + "".join(
            f"\n  {a} -> {b}: {edges[(a, b)]}" for a, b in zip(path, path[1:]) if (a, b) in edges))
    for failure in failures:
        print("rooms: " + failure)
    if failures:
        print(f"rooms: {len(failures)} broken rule(s)")
        return 1
    rooms = {a for a, _ in edges} | {b for _, b in edges}
    print(f"rooms: {len(files)} files in {len(rooms)} rooms keep the layer order, classes whole, engine apart")
    return 0


if __name__ == "__main__":
    sys.exit(main())

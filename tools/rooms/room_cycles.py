#!/usr/bin/env python3
"""Fails when the include graph between the game's rooms has a cycle, and names it.

A room is a top-level folder of the game; flow/core, flow/services and flow/pages are rooms of
their own, because they sit on different layers (the bus below everything, the services below
the board, the pages above it). Only quoted includes of project headers count.
"""
import os
import re
import sys

ROOMS = ["app", "puzzle", "board", "flow", "economy", "record", "rewards", "challenges", "shop", "platform",
         "debug", "prototype", "pagekit"]
SUB_ROOMS = ["flow/core", "flow/services", "flow/pages", "app/assembly"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def room_of(path):
    path = path.replace(os.sep, "/")
    for sub in SUB_ROOMS:
        if path.startswith(sub + "/"):
            return sub
    top = path.split("/", 1)[0]
    return top if top in ROOMS else None


def build_graph(root):
    edges = {}  # (from, to) -> one example "file -> header"
    for room in ROOMS:
        base = os.path.join(root, room)
        for folder, _, files in os.walk(base):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(folder, name), root)
                src = room_of(path)
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for header in INCLUDE.findall(text):
                    dst = room_of(header)
                    if dst and dst != src:
                        edges.setdefault((src, dst), f"{path} includes {header}")
    return edges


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
        back = [b for b in nexts if b == start]
        if back and len(path) > 1:
            return path + [start]
        fresh = [b for b in nexts if b not in seen]
        if not fresh:
            return path + [start]
        path.append(fresh[0])
        seen.add(fresh[0])


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.getcwd()
    edges = build_graph(root)
    comps = find_cycles(edges)
    if not comps:
        print(f"rooms: no include cycle between {len({a for a, _ in edges} | {b for _, b in edges})} rooms")
        return 0
    for comp in comps:
        path = cycle_path(comp, edges)
        print("rooms: include cycle " + " -> ".join(path))
        for a, b in zip(path, path[1:]):
            if (a, b) in edges:
                print(f"  {a} -> {b}: {edges[(a, b)]}")
    return 1


if __name__ == "__main__":
    sys.exit(main())

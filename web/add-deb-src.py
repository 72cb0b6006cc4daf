#!/usr/bin/env python3
"""Writes a deb-src entry for every Debian entry this machine's apt already uses, so that
`apt-get source` fetches from the same mirrors the binary packages come from.

Only entries of this release (its codename and its -updates / -security suites) are copied, so
third-party repositories are left alone. Prints the file written, or nothing when it is current.
"""
import glob
import os
import re
import sys

TARGET = "/etc/apt/sources.list.d/watersort-deb-src.sources"


def codename():
    with open("/etc/os-release", encoding="utf-8") as f:
        for line in f:
            if line.startswith("VERSION_CODENAME="):
                return line.split("=", 1)[1].strip().strip('"')
    sys.exit("add-deb-src: no VERSION_CODENAME in /etc/os-release")


def ours(suite, release):
    return suite == release or suite.startswith(release + "-")


def deb822_stanzas(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for block in re.split(r"\n\s*\n", text):
        fields, key = {}, None
        for line in block.splitlines():
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            if line[0] in " \t" and key:
                fields[key] += "\n" + line
                continue
            key, _, value = line.partition(":")
            key = key.strip()
            fields[key] = value.strip()
        if fields:
            yield fields


def main():
    release = codename()
    stanzas = []
    for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
        if os.path.abspath(path) == TARGET:
            continue
        for s in deb822_stanzas(path):
            if "deb" not in s.get("Types", "").split() or s.get("Enabled", "yes").lower() == "no":
                continue
            suites = [x for x in s.get("Suites", "").split() if ours(x, release)]
            if not suites or not s.get("URIs"):
                continue
            out = {"Types": "deb-src", "URIs": s["URIs"], "Suites": " ".join(suites),
                   "Components": s.get("Components", "main")}
            if "Signed-By" in s:
                out["Signed-By"] = s["Signed-By"]
            stanzas.append(out)
    # One-line entries of /etc/apt/sources.list and *.list files.
    for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as f:
            for line in f:
                m = re.match(r"^\s*deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s+(.+?)\s*$", line)
                if not m or not ours(m.group(3), release):
                    continue
                out = {"Types": "deb-src", "URIs": m.group(2), "Suites": m.group(3), "Components": m.group(4)}
                opts = m.group(1) or ""
                signed = re.search(r"signed-by=(\S+?)[\s\]]", opts)
                if signed:
                    out["Signed-By"] = signed.group(1)
                stanzas.append(out)
    if not stanzas:
        sys.exit("add-deb-src: no Debian entry for %s found in apt's sources" % release)
    text = "# Source packages from the mirrors this machine already uses (scripts/web).\n"
    text += "\n".join("".join("%s: %s\n" % kv for kv in s.items()) for s in stanzas)
    try:
        with open(TARGET, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(TARGET, "w", encoding="utf-8") as f:
        f.write(text)
    print(TARGET)


main()

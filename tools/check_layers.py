#!/usr/bin/env python3
"""Checks that every #include of the game and the engine runs down the layer order.

The order of the game's folders and the allowed exceptions live in tools/layers.txt. A file
under src/<folder>/ may include its own folder, the folders listed below it there, and the
engine. The engine includes nothing of src/, platform/ or apps/; the game includes no
platform/ header and no SDL header. apps/ and tests/ may include anything.

Usage: check_layers.py [ROOT]   (ROOT defaults to the repository holding this script)
Exit status 0 when clean, 1 with one "file:line: ..." line per fault otherwise.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = {".hpp", ".cpp", ".h", ".cc", ".inl"}


def read_layers(path):
    """Returns (folders bottom to top, {(file, folder): reason}) from the layers file."""
    order, allowed = [], {}
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        if line.startswith("allow "):
            # allow src/x/file.cpp folder: why this include may run upward
            head, _, reason = line[len("allow "):].partition(":")
            parts = head.split()
            if len(parts) != 2 or not reason.strip():
                raise SystemExit(f"{path}:{number}: expected 'allow FILE FOLDER: reason'")
            allowed[(parts[0], parts[1])] = reason.strip()
        elif line.split()[0] == line:
            if line in order:
                raise SystemExit(f"{path}:{number}: folder {line} listed twice")
            order.append(line)
        else:
            raise SystemExit(f"{path}:{number}: expected one folder name or an allow line")
    return order, allowed


def includes(path):
    """Yields (line number, bracket, included path) for each #include of a file."""
    text = path.read_text(encoding="utf-8", errors="replace")
    for number, line in enumerate(text.splitlines(), 1):
        match = INCLUDE.match(line)
        if match:
            yield number, match.group(1), match.group(2)


def sources(root, top):
    base = root / top
    if not base.is_dir():
        return []
    return sorted(p for p in base.rglob("*") if p.suffix in SOURCE_SUFFIXES and p.is_file())


def is_sdl(name):
    return name.split("/", 1)[0].upper().startswith("SDL")


def check(root):
    order, allowed = read_layers(root / "tools" / "layers.txt")
    rank = {folder: index for index, folder in enumerate(order)}
    faults, used = [], set()

    for path in sources(root, "engine"):
        rel = path.relative_to(root).as_posix()
        for number, bracket, name in includes(path):
            top = name.split("/", 1)[0]
            if bracket == '"' and "/" in name and top != "engine":
                faults.append(f"{rel}:{number}: the engine may not include {name}")
            elif is_sdl(name):
                faults.append(f"{rel}:{number}: the engine may not include the SDL header {name}")

    for path in sources(root, "src"):
        rel = path.relative_to(root).as_posix()
        parts = path.relative_to(root / "src").parts
        if len(parts) < 2:
            faults.append(f"{rel}:1: a game file must live in a folder under src/")
            continue
        folder = parts[0]
        if folder not in rank:
            faults.append(f"{rel}:1: folder {folder} is not listed in tools/layers.txt")
            continue
        for number, bracket, name in includes(path):
            if is_sdl(name):
                faults.append(f"{rel}:{number}: the game may not include the SDL header {name}")
                continue
            if bracket == "<" or "/" not in name:
                continue  # system headers, and files beside the includer
            target = name.split("/", 1)[0]
            if target == "engine" or target == folder:
                continue
            if target in ("platform", "apps", "tests"):
                faults.append(f"{rel}:{number}: the game may not include {target}/ ({name})")
            elif target not in rank:
                faults.append(f"{rel}:{number}: {name} is in no listed folder")
            elif rank[target] > rank[folder]:
                if (rel, target) in allowed:
                    used.add((rel, target))
                else:
                    faults.append(f"{rel}:{number}: folder {folder} may not include folder {target}")

    for rel, target in sorted(set(allowed) - used):
        faults.append(f"tools/layers.txt: 'allow {rel} {target}' is no longer needed")
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    faults = check(root.resolve())
    for fault in faults:
        print(fault)
    if faults:
        print(f"layers: {len(faults)} fault(s)", file=sys.stderr)
        return 1
    print("layers: clean")
    return 0


if __name__ == "__main__":
    sys.exit(main())

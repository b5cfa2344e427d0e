"""Fails when a file of the engine or the game, outside the SDL backend, includes an SDL header.

SDL belongs to the SDL backend (engine/src/backends/sdl) and to the hosts (host/); everything else
reaches the device through the engine's platform contract. Usage: check_sdl_includes.py TREE
"""
import pathlib
import re
import sys

SCANNED = ("engine", "Classes")
ALLOWED = ("engine/src/backends/sdl/",)
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".c", ".inl"}
SDL_INCLUDE = re.compile(r'^\s*#\s*include\s*[<"](?:SDL2/)?SDL\w*\.h[>"]')


def offending_lines(tree):
    for top in SCANNED:
        for path in sorted((tree / top).rglob("*")):
            relative = path.relative_to(tree).as_posix()
            if path.suffix not in SOURCE_SUFFIXES or relative.startswith(ALLOWED):
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                if SDL_INCLUDE.match(line):
                    yield f"{relative}:{number}: {line.strip()}"


def main():
    tree = pathlib.Path(sys.argv[1])
    found = list(offending_lines(tree))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} SDL include(s) outside engine/src/backends/sdl and host/")
        return 1
    print("no SDL include outside engine/src/backends/sdl and host/")
    return 0


if __name__ == "__main__":
    sys.exit(main())

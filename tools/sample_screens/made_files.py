"""Bringing the files a sample script makes up to date, or (--check) naming
those that are not."""

import pathlib
import sys


def read_arguments(script=None):
    """The command line of a script that writes files: True for --check, False
    for none. -h or --help prints the script's usage (its docstring) and ends
    it, writing nothing; any other argument ends it with its usage line and
    exit code 2."""
    script = script or f"tools/sample_screens/{pathlib.Path(sys.argv[0]).name}"
    arguments = sys.argv[1:]
    if arguments in (["-h"], ["--help"]):
        print(sys.modules["__main__"].__doc__)
        sys.exit(0)
    if arguments not in ([], ["--check"]):
        print(f"usage: {script} [--check] (--help tells more)", file=sys.stderr)
        sys.exit(2)
    return arguments == ["--check"]


def said_checked(count, stale, script=None):
    """Says in one line what a --check compared and its result; the exit code
    (1 when some of the `count` files are `stale`)."""
    script = script or f"tools/sample_screens/{pathlib.Path(sys.argv[0]).name}"
    checked = f"{script} --check: {count} files it writes checked"
    if stale:
        print(f"{checked}: {len(stale)} out of date (run {script}):", ", ".join(str(s) for s in stale))
        return 1
    print(f"{checked}: all up to date")
    return 0


def bring_up_to_date(root, made, leftovers, script):
    """Writes each made file (path -> text) whose text differs, and removes each
    leftover (a file the script once made and makes no more) that is not made;
    with --check on the command line it names them instead and returns 1.
    -h or --help prints the script's usage and writes nothing; any other
    argument is refused."""
    check = read_arguments(script)
    stale = []
    for path, text in made.items():
        if path.exists() and path.read_text(encoding="utf-8") == text:
            continue
        if check:
            stale.append(str(path.relative_to(root)))
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
            print(f"wrote {path.relative_to(root)}")
    for path in leftovers:
        if path in made:
            continue
        if check:
            stale.append(str(path.relative_to(root)))
        else:
            path.unlink()
            print(f"removed {path.relative_to(root)}")
    return said_checked(len(made), stale, script) if check else 0

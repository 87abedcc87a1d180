#!/usr/bin/env python3
"""Every script the README and the guide in docs/ name answers --help at once
with its usage and changes nothing.

The scripts are the files under scripts/ or tools/ that README.md or a page
of docs/ names in backticks or in a command block and that start with a "#!"
line (the files without one are sourced or imported), with those of each
folder named (a path ending in "/"). Each runs
twice with --help, through the interpreter of its "#!" line and by itself
(which needs its run bit), in a copy of the checkout: each run ends with exit
code 0 within its time and prints its usage (lines of words with "usage" or
its own name in them), and afterwards no file of the copy is changed, added
or removed.

The programs named in the build folder (build/tools/vpe_peer) are run with
--help as well when the build folder is given.

    test_script_help.py [SOURCE-FOLDER [BUILD-FOLDER]]
                        (default: the checkout of this file, no build folder)
"""

import concurrent.futures
import os
import pathlib
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

import test_args

SOURCE = pathlib.Path(__file__).resolve().parents[1]
BUILD = None
# "At once": far more than any script needs to print its usage on a busy
# machine, far less than one that goes on to do its work.
TIME_LIMIT = 30


def guide_pages(root):
    """The README and the pages of docs/ (generated files lie in its
    subfolders)."""
    pages = [root / "README.md"]
    docs = root / "docs"
    if docs.is_dir():
        pages += sorted(docs.glob("*.md"))
    return pages


def named_paths(root):
    """Every path of scripts/, tools/ or build/tools/ that the guide names in
    backticks, as the first word of what it shows."""
    paths = set()
    for page in guide_pages(root):
        text = page.read_text(encoding="utf-8")
        for quoted in re.findall(r"`([^`\n]+)`", text) + re.findall(r"^    (\S.*)$", text, re.M):
            for word in re.findall(r"(?:^|\s)((?:scripts|tools|build/tools)/[\w./-]+)", quoted):
                paths.add(word)
    return sorted(paths)


def readme_programs(root):
    """The programs the guide names in the build folder, relative to it."""
    return sorted(path[len("build/"):] for path in named_paths(root) if path.startswith("build/"))


def readme_scripts(root):
    """The scripts the guide names, as paths relative to the checkout: each
    named file with a "#!" line, and those of each folder named."""
    named = set()
    for path in named_paths(root):
        if path.startswith("build/"):
            continue
        if path.endswith("/") and (root / path).is_dir():
            named.update(str(p.relative_to(root)) for p in sorted((root / path).iterdir())
                         if p.is_file() and has_interpreter_line(p))
        elif (root / path).is_file() and has_interpreter_line(root / path):
            named.add(path)
    return sorted(named)


def has_interpreter_line(path):
    with open(path, "rb") as file:
        return file.read(2) == b"#!"


def interpreter(path):
    """The interpreter the "#!" line names (/usr/bin/env NAME or a path)."""
    with open(path, encoding="utf-8") as file:
        words = file.readline()[2:].split()
    return words[1] if pathlib.Path(words[0]).name == "env" else words[0]


def tracked_files(root):
    """The files of the checkout: those git tracks or would add, else every
    file outside .git and the build folders."""
    try:
        listed = subprocess.run(["git", "-C", str(root), "ls-files", "-z", "--cached", "--others",
                                 "--exclude-standard"], check=True, capture_output=True).stdout
        return [name for name in listed.decode("utf-8").split("\0") if name and (root / name).is_file()]
    except (OSError, subprocess.CalledProcessError):
        names = []
        for folder, subfolders, files in os.walk(root):
            subfolders[:] = [s for s in subfolders if s != ".git" and not s.startswith("build")]
            names += [str(pathlib.Path(folder, f).relative_to(root)) for f in files]
        return names


def snapshot(root):
    """Every file under root with its size, time of change and mode."""
    state = {}
    for folder, _, files in os.walk(root):
        for name in files:
            path = pathlib.Path(folder, name)
            info = path.lstat()
            state[str(path.relative_to(root))] = (info.st_size, info.st_mtime_ns, info.st_mode)
    return state


def run_help(copy, script, direct, program=None):
    """(what ran, exit code or a reason, its output)."""
    path = program or copy / script
    if program is not None and not program.is_file():
        return f"{script} --help", f"{program} is not built", ""
    if program is None and not has_interpreter_line(path):
        return f"{script} --help", "no #! line", ""
    command = [str(path), "--help"] if direct else [interpreter(path), str(path), "--help"]
    shown = " ".join([script, "--help"] if direct else [interpreter(path), script, "--help"])
    if direct and not os.access(path, os.X_OK):
        return shown, "no run bit", ""
    # In a session of its own, so that a script still working at the time
    # limit ends with everything it started.
    process = subprocess.Popen(command, cwd=copy, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, text=True, start_new_session=True)
    try:
        output, _ = process.communicate(timeout=TIME_LIMIT)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.communicate()
        return shown, f"still running after {TIME_LIMIT} s", ""
    return shown, process.returncode, output


class ScriptHelpTest(unittest.TestCase):
    def test_every_script_answers_help_and_changes_nothing(self):
        scripts = readme_scripts(SOURCE)
        # The guide's main tools are there (a guide that no longer parses
        # would leave nothing to check).
        for row in ("scripts/run", "tools/vdata_send.py", "tools/sample_videos/make_sample_videos.sh",
                    "tools/sample_screens/screen_texts.py", "tools/sample_screens/frame.py",
                    "tools/test_script_help.py"):
            self.assertIn(row, scripts)
        with tempfile.TemporaryDirectory() as temp:
            copy = pathlib.Path(temp, "checkout")
            for name in tracked_files(SOURCE):
                (copy / name).parent.mkdir(parents=True, exist_ok=True)
                shutil.copy2(SOURCE / name, copy / name)
            before = snapshot(copy)
            runs = [(script, direct, None) for script in scripts for direct in (False, True)]
            if BUILD is not None:
                runs += [("build/" + name, True, BUILD / name) for name in readme_programs(SOURCE)]
            with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
                results = list(pool.map(lambda run: run_help(copy, *run), runs))
            after = snapshot(copy)
        for shown, code, output in results:
            with self.subTest(shown):
                self.assertEqual(code, 0, output[-2000:])
                # Its usage: a few lines of words that show how it is called.
                self.assertGreaterEqual(len(output.strip().splitlines()), 2, output)
                self.assertRegex(output, r"[A-Za-z]{3,} [A-Za-z]{3,}")
                name = shown.split(" --help")[0].split(" ")[-1].rsplit("/", 1)[-1]
                self.assertTrue("usage" in output.lower() or name in output, output)
        self.maxDiff = None
        changed = sorted(name for name in before.keys() | after.keys() if before.get(name) != after.get(name))
        self.assertEqual(changed, [], "files changed, added or removed by a --help")


if __name__ == "__main__":
    SOURCE, BUILD = test_args.source_and_build(__doc__, SOURCE, BUILD)
    unittest.main()

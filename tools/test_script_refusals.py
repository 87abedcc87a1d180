#!/usr/bin/env python3
"""The build and test scripts refuse what they cannot do in one line on their
error output, with a non-zero exit, before they build or run anything: a
build folder that is not named or not there (scripts/test_whole), a number of
seconds or jobs that is no number (scripts/fuzz), a TALVO_JOBS that is no
number of jobs (every script that runs jobs in parallel takes its number from
it). The compiler cache's settings, which the build scripts source, answer
--help.

    test_script_refusals.py [SOURCE-FOLDER]   (default: this file's checkout)
"""

import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # nothing lands in the checkout
SOURCE = pathlib.Path(__file__).resolve().parents[1]
# Far more than a refusal needs; a script that went on to build would pass it.
TIME_LIMIT = 60


def run(args, env=None):
    """(exit code, standard output, error output) of a script of the checkout."""
    environment = dict(os.environ)
    environment.update(env or {})
    done = subprocess.run(["bash", str(SOURCE / args[0])] + args[1:], cwd=WORK, env=environment,
                          capture_output=True, text=True, timeout=TIME_LIMIT, stdin=subprocess.DEVNULL)
    return done.returncode, done.stdout, done.stderr


class Refusals(unittest.TestCase):
    def test_each_refusal_is_one_line_naming_what_was_wrong(self):
        missing = os.path.join(WORK, "no-such-build")
        empty = tempfile.mkdtemp(dir=WORK)
        cases = [
            # (arguments, environment, words the line must hold)
            (["scripts/test_whole"], {}, ["build folder"]),
            (["scripts/test_whole", "--after-ctest"], {}, ["build folder"]),
            (["scripts/test_whole", missing], {}, ["no build folder", missing]),
            (["scripts/test_whole", empty], {}, [empty, "no built tests"]),
            (["scripts/fuzz", "-t", "x"], {}, ["seconds", '"x"']),
            (["scripts/fuzz", "-j", "0"], {}, ["jobs", '"0"']),
            (["scripts/fuzz", "-q"], {}, ["-q"]),
            (["scripts/fuzz", "-t"], {}, ["-t"]),
        ]
        for script in ["scripts/test", "scripts/sanitizers", "scripts/fuzz", "scripts/test_whole", "scripts/build"]:
            arguments = [script, WORK] if script == "scripts/test_whole" else [script]
            cases.append((arguments, {"TALVO_JOBS": "many"}, ["TALVO_JOBS", '"many"']))
        for arguments, env, words in cases:
            with self.subTest(arguments=arguments, env=env):
                code, out, err = run(arguments, dict(env, **BUILD_DIRS))
                self.assertNotEqual(code, 0, err)
                lines = err.strip().splitlines()
                self.assertEqual(len(lines), 1, err)
                for word in words:
                    self.assertIn(word, lines[0])
                self.assertEqual(out, "")
        # Nothing was built on the way to a refusal.
        self.assertEqual(sorted(os.listdir(WORK)), sorted([os.path.basename(empty)]))

    def test_the_cache_settings_answer_help(self):
        code, out, err = run(["scripts/cache_env", "--help"])
        self.assertEqual(code, 0, err)
        self.assertIn("compiler cache", out)
        self.assertIn("source scripts/cache_env", out)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        SOURCE = pathlib.Path(sys.argv.pop(1)).resolve()
    with tempfile.TemporaryDirectory() as work:
        WORK = work
        # Where a script that went on would build: never the checkout.
        BUILD_DIRS = {"TALVO_BUILD_DIR": os.path.join(work, "build"),
                      "TALVO_FUZZ_BUILD_DIR": os.path.join(work, "build-fuzz")}
        unittest.main()

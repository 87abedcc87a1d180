#!/usr/bin/env python3
"""Every command the README and the pages of docs/ show works as shown.

The commands are the code spans and the lines of the command blocks that
start with a script or tool of the checkout (scripts/..., tools/...,
python3 tools/..., build/tools/...). Those that can run headless run:

  - a --help line: ends with exit code 0 and prints its usage;
  - tools/vdata_send.py: against a UDP socket of the test standing in for the
    program (--port), or with --tcp as the listener the program would
    connect to, which the test connects to; it must end with 0 and the
    program's side must get what it sent (a file the guide names that the
    checkout lacks, such as my_vehicle.txt, stands for the sample vehicle);
  - tools/fcc_client.py: against a console server of the test that answers
    its name, with the records the guide has one type fed to it;
  - tools/ipc_peer.py: with the test connecting as the program;
  - build/tools/vpe_peer: on queues of the test's own (--prefix);
  - a read-only run (a --check mode, tools/sample_screens/frame.py).

A path alone (`tools/vdata_send.py`) is a name in the text: it must exist.
Drawings in fenced blocks are not commands (a block marked sh is).

Every link and picture of the guide points at a file that is there.

For the others (scripts/run, scripts/test and what else builds, starts the
program or writes files) every option shown must be one the script's --help
names. A span with a placeholder (NAME=value, <build>, ...) is skipped.

    test_guide_commands.py [SOURCE-FOLDER [BUILD-FOLDER]]
                           (default: the checkout of this file, no build folder)
"""

import os
import pathlib
import re
import select
import shlex
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import unittest

import test_args

sys.dont_write_bytecode = True  # nothing lands in the checkout
SOURCE = pathlib.Path(__file__).resolve().parents[1]
BUILD = None
TIME_LIMIT = 120
PREFIXES = ("scripts/", "tools/", "build/tools/")
# Runs that change nothing and need no program.
READ_ONLY = {"tools/sample_screens/frame.py"}
# The records the guide has one type into each client.
TYPED = {"tools/fcc_client.py": "08 01 02\n"}


def guide_pages(root):
    pages = [root / "README.md"]
    pages += sorted((root / "docs").glob("*.md"))
    return pages


def commands(root):
    """(page, command text) of every command the guide shows."""
    found = []
    for page in guide_pages(root):
        text = page.read_text(encoding="utf-8")
        lines = re.findall(r"`([^`\n]+)`", text)
        lines += re.findall(r"^    (\S.*)$", text, re.M)
        # Fenced blocks are drawings unless marked as shell.
        fence = None
        for line in text.splitlines():
            if line.startswith("```"):
                fence = None if fence is not None else line[3:].strip()
            elif fence in ("sh", "bash", "shell"):
                lines.append(line.strip())
        for line in lines:
            command = re.split(r"\s+#\s", line, maxsplit=1)[0].strip()
            if command.startswith("python3 "):
                command = command[len("python3 "):]
            if command.startswith(PREFIXES):
                found.append((page.relative_to(root).as_posix(), command))
    return sorted(set(found))


def placeholder(command):
    return bool(re.search(r"<[^>]*>|\bNAME\b|\.\.\.|\bN\b|HEX\b|\bX\b", command))


def run(args, **kwargs):
    kwargs.setdefault("timeout", TIME_LIMIT)
    return subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, universal_newlines=True, **kwargs)


def program_path(root, word):
    if word.startswith("build/"):
        return (BUILD / word[len("build/"):]) if BUILD else None
    return root / word


class GuideCommands(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.TemporaryDirectory()
        self.dir = pathlib.Path(self.temp.name)
        shutil.copy(SOURCE / "sample" / "vehicle_state.txt", self.dir / "my_vehicle.txt")

    def tearDown(self):
        self.temp.cleanup()

    def help_text(self, path):
        result = run([str(path), "--help"], cwd=SOURCE)
        return result.stdout

    def check_help(self, words, path):
        result = run([str(path)] + words[1:], cwd=SOURCE, stdin=subprocess.DEVNULL)
        self.assertEqual(result.returncode, 0, result.stdout[-2000:])
        self.assertGreaterEqual(len(result.stdout.strip().splitlines()), 2, result.stdout)

    def check_options(self, words, path):
        """Every option shown is one the script's --help names."""
        usage = self.help_text(path)
        for word in words[1:]:
            if word.startswith("-"):
                option = word.split("=", 1)[0]
                self.assertRegex(usage, r"(?<![\w-])%s(?![\w-])" % re.escape(option),
                                 "%s does not name %s in its --help" % (words[0], option))

    def fixed_files(self, args):
        """The arguments with a --file the checkout lacks replaced by the sample vehicle."""
        out = list(args)
        for i, word in enumerate(out[:-1]):
            if word == "--file" and not (SOURCE / out[i + 1]).exists():
                out[i + 1] = str(self.dir / "my_vehicle.txt")
        return out

    def check_vdata_send(self, words, path):
        args = self.fixed_files(words[1:]) + ["--memory", str(self.dir / "sent.frames")]
        if "--tcp" in args:
            ready = self.dir / "port"
            tool = subprocess.Popen([sys.executable, "-B", str(path)] + args +
                                    ["--port", "0", "--ready-file", str(ready), "--wait-s", "60",
                                     "--interval-ms", "0", "--linger-ms", "0"],
                                    cwd=SOURCE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                    universal_newlines=True)
            try:
                port = self.wait_for_port(tool, ready)
                got = b""
                with socket.create_connection(("127.0.0.1", port), timeout=TIME_LIMIT) as conn:
                    while True:
                        chunk = conn.recv(4096)
                        if not chunk:
                            break
                        got += chunk
                output, _ = tool.communicate(timeout=TIME_LIMIT)
            finally:
                if tool.poll() is None:
                    tool.kill()
                    tool.communicate()
            self.assertEqual(tool.returncode, 0, output)
            self.assertTrue(got, "the program's side got nothing")
        else:
            with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as program:
                program.bind(("127.0.0.1", 0))
                program.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 1 << 20)
                result = run([sys.executable, "-B", str(path)] + args +
                             ["--port", str(program.getsockname()[1]), "--interval-ms", "0"], cwd=SOURCE)
                self.assertEqual(result.returncode, 0, result.stdout)
                self.assertIn("vdata_send: sent ", result.stdout)
                program.settimeout(5)
                self.assertTrue(program.recv(65535), "the program's side got nothing")

    def wait_for_port(self, tool, ready):
        for _ in range(TIME_LIMIT * 20):
            if ready.exists() and ready.read_text().endswith("\n"):
                return int(ready.read_text())
            if tool.poll() is not None:
                self.fail("the tool ended before listening: " + tool.stdout.read())
            select.select([], [], [], 0.05)
        self.fail("the tool did not listen")

    def check_fcc_client(self, words, path):
        server = socket.socket()
        server.bind(("127.0.0.1", 0))
        server.listen(1)
        got = []

        def serve():
            conn, _ = server.accept()
            with conn:
                conn.settimeout(TIME_LIMIT)
                name = conn.recv(3)
                got.append(name)
                conn.sendall(bytes([0x0A, 0x01, 0x64]))
                while True:
                    data = conn.recv(64)
                    if not data:
                        break
                    got.append(data)

        thread = threading.Thread(target=serve, daemon=True)
        thread.start()
        try:
            result = run([sys.executable, "-B", str(path)] + words[1:] + ["--port", str(server.getsockname()[1])],
                         cwd=SOURCE, input=TYPED.get(words[0], ""))
        finally:
            thread.join(timeout=TIME_LIMIT)
            server.close()
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertIn("answer 0A 01 64", result.stdout)
        ident = int(words[words.index("--id") + 1]) if "--id" in words else 2
        self.assertEqual(got[0], bytes([0x09, 0x01, ident]))

    def check_ipc_peer(self, words, path):
        args = [w for w in words[1:]]
        if "--port" in args:
            del args[args.index("--port"):args.index("--port") + 2]
        peer = subprocess.Popen([sys.executable, "-B", str(path)] + args + ["--port", "0"], cwd=SOURCE,
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE, universal_newlines=True)
        try:
            first = peer.stdout.readline().strip()
            self.assertIn("listening on 127.0.0.1:", first)
            with socket.create_connection(("127.0.0.1", int(first.rsplit(":", 1)[1])), timeout=TIME_LIMIT) as conn:
                conn.sendall(bytes([0x09, 0x01, 0x01]))
                self.assertEqual(conn.recv(3), bytes([0x0A, 0x01, 0x64]))
            peer.stdin.close()
            self.assertEqual(peer.wait(timeout=TIME_LIMIT), 0)
        finally:
            if peer.poll() is None:
                peer.kill()
                peer.wait()
            peer.stdout.close()

    def check_vpe_peer(self, words, path):
        prefix = "talvo_guide_%d_" % os.getpid()
        try:
            result = run([str(path)] + words[1:] + ["--prefix", prefix], input="1047 23\nquit\n")
            self.assertEqual(result.returncode, 0, result.stdout)
            self.assertIn("writing %svpe_to_hmi" % prefix, result.stdout)
        finally:
            for name in ("vpe_to_hmi", "hmi_to_vpe"):
                try:
                    os.unlink("/dev/shm/" + prefix + name)
                except OSError:
                    pass

    def test_every_command_of_the_guide_works_as_shown(self):
        shown = commands(SOURCE)
        # The guide's main commands are found (a guide that no longer parses
        # would leave nothing to check).
        texts = {command for _, command in shown}
        for command in ("scripts/run", "scripts/run --fresh", "tools/vdata_send.py --signal VMMP_VehMtnMvmtStatAuth=3",
                        "tools/fcc_client.py --id 3"):
            self.assertIn(command, texts)
        for page, command in shown:
            with self.subTest(page=page, command=command):
                if placeholder(command):
                    continue
                words = shlex.split(command)
                if len(words) == 1 and words[0] not in READ_ONLY:
                    # A path named in the text, not a command to run.
                    self.assertTrue(program_path(SOURCE, words[0].rstrip("*")) is None or
                                    program_path(SOURCE, words[0].rstrip("*")).exists() or "*" in words[0],
                                    "%s does not exist" % words[0])
                    continue
                path = program_path(SOURCE, words[0])
                if path is None:
                    continue  # a program of the build folder, not given
                self.assertTrue(path.is_file(), "%s does not exist" % words[0])
                if "--help" in words or "-h" in words:
                    self.check_help(words, path)
                elif words[0] == "tools/vdata_send.py":
                    self.check_vdata_send(words, path)
                elif words[0] == "tools/fcc_client.py":
                    self.check_fcc_client(words, path)
                elif words[0] == "tools/ipc_peer.py":
                    self.check_ipc_peer(words, path)
                elif words[0] == "build/tools/vpe_peer":
                    self.check_vpe_peer(words, path)
                elif words[0] in READ_ONLY or any(w.startswith("--check") for w in words[1:]):
                    result = run([sys.executable, "-B", str(path)] + words[1:], cwd=SOURCE)
                    self.assertEqual(result.returncode, 0, result.stdout[-2000:])
                else:
                    self.check_options(words, path)

    def test_every_link_and_picture_of_the_guide_is_there(self):
        def anchors(path):
            """The anchors of a page's headings, as the repository's viewer makes them."""
            if path.suffix != ".md" or not path.is_file() or path.stat().st_size > 1 << 20:
                return None
            found = set()
            for heading in re.findall(r"^#+ (.+)$", path.read_text(encoding="utf-8"), re.M):
                found.add(re.sub(r"[^\w\- ]", "", heading.strip().lower()).replace(" ", "-"))
            return found

        for page in guide_pages(SOURCE):
            text = page.read_text(encoding="utf-8")
            for target in re.findall(r"\]\(([^)\s]+)\)", text):
                if re.match(r"[a-z]+:", target):
                    continue
                with self.subTest(page=page.name, link=target):
                    file, _, anchor = target.partition("#")
                    path = page.parent / file if file else page
                    self.assertTrue(path.exists(), "no such file")
                    known = anchors(path)
                    if anchor and known is not None:
                        self.assertIn(anchor, known, "no such heading")


if __name__ == "__main__":
    SOURCE, BUILD = test_args.source_and_build(__doc__, SOURCE, BUILD)
    unittest.main()

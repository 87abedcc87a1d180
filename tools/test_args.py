"""The command line of the project's script tests: --help prints the test's
own text; a first word names the source tree, a second the build folder."""

import pathlib
import sys


def source_and_build(doc, source, build=None):
    """Takes the two folders off sys.argv (what is left goes to unittest)."""
    if sys.argv[1:] in (["-h"], ["--help"]):
        print(doc)
        sys.exit(0)
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        source = pathlib.Path(sys.argv.pop(1)).resolve()
        if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
            build = pathlib.Path(sys.argv.pop(1)).resolve()
    return source, build

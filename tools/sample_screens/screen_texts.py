#!/usr/bin/env python3
"""The English texts of the sample's screens, from screen_texts.tsv.

A label whose id is a text id (ends in "_csm", not a "dyn_" label that the
logic writes) carries no text of its own: the renderer draws the project's
text of that id, from the English strings file, and the screen logic fills
its "%1$s" and "%2$s" where it binds a value. This script writes those texts
into the strings files, between two marker comments (in each language the
translation screen_translations.tsv gives, else the English text), and the
screen scripts
of this folder take the other labels' texts and every label's state texts
from the same table.

    screen_texts.py           write the texts into the strings file
    screen_texts.py --check   fail when the strings file differs, or when a
                              text of the table is on no sample screen
"""

import html
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]
TABLE = HERE / "screen_texts.tsv"
STRINGS = ROOT / "sample/project/strings/strings-en-rUS/strings.xml"
# Every language file carries the same ids; a text is English in each unless
# screen_translations.tsv gives it in the file's language.
LANGUAGES = [ROOT / "sample/project/strings" / folder / "strings.xml"
             for folder in ("strings-en-rUS", "strings-de-rDE", "strings-he-rIL")]
TRANSLATIONS = HERE / "screen_translations.tsv"
SCREENS = ROOT / "sample/project/screens"
BEGIN = "    <!-- The screens' texts: written by tools/sample_screens/screen_texts.py from screen_texts.tsv. -->\n"
END = "    <!-- End of the screens' texts. -->\n"

_ROWS = None


def rows():
    """(screen or None, id) -> (text, [(state value, text)] or None)."""
    global _ROWS
    if _ROWS is None:
        _ROWS = {}
        for number, line in enumerate(TABLE.read_text(encoding="utf-8").splitlines(), 1):
            if not line.strip() or line.startswith("#"):
                continue
            cols = line.split("\t")
            if len(cols) not in (2, 3) or not cols[1]:
                raise SystemExit(f"{TABLE.name}:{number}: expected id, text and optional states")
            screen, _, ident = cols[0].rpartition(":")
            states = None
            if len(cols) == 3:
                states = []
                for part in cols[2].split("|"):
                    value, _, text = part.partition("=")
                    states.append((int(value), text))
            key = (screen or None, ident)
            if key in _ROWS:
                raise SystemExit(f"{TABLE.name}:{number}: {cols[0]} given twice")
            _ROWS[key] = (cols[1], states)
    return _ROWS


def is_text_id(ident):
    """A label of this id draws the project's text of its id."""
    return ident.endswith("_csm") and not ident.startswith("dyn_")


def entry(ident, screen=None):
    table = rows()
    return table.get((str(screen) if screen else None, ident)) or table.get((None, ident))


def text(ident, screen=None):
    found = entry(ident, screen)
    return found[0] if found else None


def state_texts(ident, screen=None):
    found = entry(ident, screen)
    return found[1] if found else None


def escaped(text):
    return html.escape(text, quote=False)


def value(ident, screen=None, fallback=None):
    """The Value element of a label: none of its own for a text id (the
    project's text is drawn), else the table's text or the fallback."""
    if is_text_id(ident):
        # A text of this screen alone is the label's own; else the project's.
        own = rows().get((str(screen), ident)) if screen else None
        if own is None:
            return "<Value><Encoding>UTF-8</Encoding></Value>"
        return f"<Value><Text>{escaped(own[0])}</Text></Value>"
    shown = text(ident, screen)
    if shown is None:
        shown = fallback
    if shown is None:
        raise SystemExit(f"no text for the label {ident} (tools/sample_screens/screen_texts.tsv)")
    return f"<Value><Text>{escaped(shown)}</Text></Value>"


def selector_states(ident, screen=None, values=range(5), indent="          "):
    """The label's selector states: the table's state texts, or states that
    keep the label's text (the state changes only its look)."""
    given = state_texts(ident, screen)
    if given:
        return "".join(f"\n{indent}<SelectorState><DataValue>{v}</DataValue>"
                       f"<LiteralValue>{escaped(t)}</LiteralValue></SelectorState>" for v, t in given)
    return "".join(f"\n{indent}<SelectorState><DataValue>{v}</DataValue></SelectorState>" for v in values)


def translations():
    """(language, text id) -> the text in that language."""
    found = {}
    for number, line in enumerate(TRANSLATIONS.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        cols = line.split("\t")
        if len(cols) != 3 or not cols[2]:
            raise SystemExit(f"{TRANSLATIONS.name}:{number}: expected text id, language and text")
        ident, language, shown = cols
        if not is_text_id(ident) or (None, ident) not in rows():
            raise SystemExit(f"{TRANSLATIONS.name}:{number}: {ident} is no text id of {TABLE.name}")
        if not (ROOT / "sample/project/strings" / f"strings-{language}").is_dir():
            raise SystemExit(f"{TRANSLATIONS.name}:{number}: the sample has no language {language}")
        if (language, ident) in found:
            raise SystemExit(f"{TRANSLATIONS.name}:{number}: {ident} given twice in {language}")
        found[(language, ident)] = shown
    return found


def language_of(path):
    """The language of a strings file ("de-rDE" for strings-de-rDE)."""
    return path.parent.name.partition("-")[2]


def strings_block(language="en-rUS"):
    translated = translations()
    lines = []
    for (screen, ident), (shown, _) in sorted(rows().items(), key=lambda item: (item[0][1], item[0][0] or "")):
        if screen is None and is_text_id(ident):
            shown = translated.get((language, ident), shown)
            lines.append(f'    <string name="{ident}">{escaped(shown)}</string>\n')
    return BEGIN + "".join(lines) + END


def strings_file(path=STRINGS):
    text_now = path.read_text(encoding="utf-8")
    if BEGIN in text_now:
        head, rest = text_now.split(BEGIN, 1)
        tail = rest.split(END, 1)[1]
    else:
        head, tail = text_now.rsplit("</resources>", 1)
        tail = "</resources>" + tail
    # The hand-written strings must not give a text the table gives.
    hand = set(re.findall(r'<string name="(\w+)"', head + tail))
    twice = sorted(hand & {ident for (_, ident) in rows()})
    if twice:
        raise SystemExit(f"{path} gives these texts outside the block too: {', '.join(twice)}")
    return head + strings_block(language_of(path)) + tail


def unused():
    """Ids of the table that no sample screen file names."""
    names = set()
    for path in SCREENS.rglob("*.xml"):
        names.update(re.findall(r"<ID>(\w+)</ID>", path.read_text(encoding="utf-8")))
    return sorted(ident for (_, ident) in rows() if ident not in names)


def main(argv):
    wanted = {path: strings_file(path) for path in LANGUAGES}
    if "--check" in argv:
        status = 0
        for path, text in wanted.items():
            if path.read_text(encoding="utf-8") != text:
                print(f"{path.relative_to(ROOT)} differs from the texts of {TABLE.name}: run "
                      f"{pathlib.Path(__file__).name}")
                status = 1
        for ident in unused():
            print(f"{TABLE.name}: {ident} is on no sample screen")
            status = 1
        return status
    if argv:
        print(__doc__)
        return 2
    for path, text in wanted.items():
        path.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

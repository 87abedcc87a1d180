#!/usr/bin/env python3
"""The English texts of the sample's screens, from screen_texts.tsv.

A label whose id is a text id (ends in "_csm", not a "dyn_" label that the
logic writes) carries no text of its own: the renderer draws the project's
text of that id, from the strings file of the display language, and the
screen logic fills its "%1$s" and "%2$s" where it binds a value. This script
writes those texts into the strings file of every language the program serves,
between two marker comments (in German and Hebrew the translation
screen_translations.tsv gives, else the English text), gives each language
without hand-written texts of its own the English ones, and writes
LanguageInputs.ini; the screen scripts of this folder take the other labels'
texts and every label's state texts from the same table.

    screen_texts.py           write the strings files and LanguageInputs.ini
    screen_texts.py --check   fail when one of them differs, or when a text of
                              the table is on no sample screen
"""

import html
import pathlib
import re
import sys

import made_files

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]
TABLE = HERE / "screen_texts.tsv"
STRINGS = ROOT / "sample/project/strings/strings-en-rUS/strings.xml"
# Every language the program serves has a strings folder: its language and
# region ("strings-<language>"), the renderer's language id (the catalogue
# language its display languages switch to) and the display languages, in
# their order.
SERVED = [
    ("en-rUS", 8, "0 English (North America)"),
    ("de-rDE", 4, "1 German"),
    ("it-rIT", 20, "2 Italian"),
    ("sv-rSE", 36, "3 Swedish"),
    ("nl-rNL", 26, "6 Dutch"),
    ("nb-rNO", 27, "8 Norwegian"),
    ("ja-rJP", 21, "12 Japanese"),
    ("ar-rSA", 0, "13 Arabic"),
    ("zh-rCN", 41, "14 Chinese"),
    ("ko-rKR", 22, "17 Korean"),
    ("ru-rRU", 32, "23 Russian"),
    ("pt-rBR", 29, "24 Portuguese (Brazil)"),
    ("th-rTH", 37, "25 Thai"),
    ("uk-rUA", 39, "30 Ukrainian"),
    ("fr-rCA", 15, "31 French (Canada)"),
    ("es-rUS", 12, "32 Spanish (North America)"),
    ("he-rIL", 17, "42 Hebrew"),
    ("es-rMX", 10, "43 Spanish (Latin America)"),
]
# The languages whose strings files are written by hand besides the screens'
# block (their texts translated); every other language's file is the English
# one with the screens' block in that language, so that each carries the same
# ids and shows English where the sample has no translation.
TRANSLATED = ("en-rUS", "de-rDE", "he-rIL")
STRINGS_DIR = ROOT / "sample/project/strings"
LANGUAGES = [STRINGS_DIR / f"strings-{language}" / "strings.xml" for language, _, _ in SERVED]
LANGUAGE_INPUTS = STRINGS_DIR / "LanguageInputs.ini"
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


# The left-to-right mark, as the files write it.
LRM = "&#x200E;"
# The renderer's languages drawn right to left (Arabic and Hebrew).
RIGHT_TO_LEFT = (0, 17)


def held_left_to_right(text):
    """English words as a file writes them for a right-to-left language too:
    a text with Latin letters that begins or ends with a character of no
    direction of its own (a full stop, a question mark, a bracket, a digit)
    is held left to right by a left-to-right mark at each end, so that a
    label drawn right to left shows "Reset all settings?", not "?Reset all
    settings"; a left-to-right language shows the marks as nothing."""
    shown = escaped(text)
    if not re.search(r"[A-Za-z]", text) or (text[0].isalpha() and text[-1].isalpha()):
        return shown
    return LRM + shown + LRM


def words_of(ident, screen=None):
    """The text id whose words a label of a text id shows on this screen in
    place of its own ("<screen>:<id>" with "@<text id>" and no states): the
    label's name is one another screen's logic fills with words of its own,
    which would reach this screen's label of the name too."""
    own = rows().get((str(screen), ident)) if screen else None
    if own is None or not is_text_id(ident) or own[1] or not own[0].startswith("@"):
        return None
    named = own[0][1:]
    if not is_text_id(named) or (None, named) not in rows():
        raise SystemExit(f"{TABLE.name}: {screen}:{ident} names {named}, no text id of the table")
    return named


def value(ident, screen=None, fallback=None):
    """The Value element of a label: none of its own for a text id (the
    project's text is drawn), else the table's text or the fallback."""
    if is_text_id(ident):
        # A text of this screen alone is the label's own; else the project's.
        own = rows().get((str(screen), ident)) if screen else None
        if own is None:
            return "<Value><Encoding>UTF-8</Encoding></Value>"
        return f"<Value><Text>{held_left_to_right(own[0])}</Text></Value>"
    shown = text(ident, screen)
    if shown is not None and shown.startswith("@"):
        # The text of an id that the label's states name: none of its own,
        # so that the state's text follows the display language.
        return "<Value><Encoding>UTF-8</Encoding></Value>"
    if shown is None:
        shown = fallback
    if shown is None:
        raise SystemExit(f"no text for the label {ident} (tools/sample_screens/screen_texts.tsv)")
    return f"<Value><Text>{held_left_to_right(shown)}</Text></Value>"


def selector_states(ident, screen=None, values=range(5), indent="          "):
    """The label's selector states: the table's state texts, or states that
    keep the label's text (the state changes only its look). A state of a
    text id's label that shows the id's own text names the id, so that it
    shows in the display language (and again after a state of its own)."""
    given = state_texts(ident, screen)
    if given:
        own = text(ident) if is_text_id(ident) else None

        def state(v, t):
            # "@<text id>": the project's text of that id, in the display language.
            named = t[1:] if t.startswith("@") else ident if t == own else None
            if t.startswith("@") and (not is_text_id(named) or (None, named) not in rows()):
                raise SystemExit(f"{TABLE.name}: {ident} state {v} names {named}, no text id of the table")
            if named is not None:
                return (f"\n{indent}<SelectorState><DataValue>{v}</DataValue>"
                        f"<StaticValue>{named}</StaticValue></SelectorState>")
            return (f"\n{indent}<SelectorState><DataValue>{v}</DataValue>"
                    f"<LiteralValue>{held_left_to_right(t)}</LiteralValue></SelectorState>")
        return "".join(state(v, t) for v, t in given)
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
        if language not in TRANSLATED or language == "en-rUS":
            raise SystemExit(f"{TRANSLATIONS.name}:{number}: {language} is not a translated language of the sample")
        if (language, ident) in found:
            raise SystemExit(f"{TRANSLATIONS.name}:{number}: {ident} given twice in {language}")
        found[(language, ident)] = shown
    return found


def shown_texts(ident, screen=None, fallback=None):
    """Every text a label of the id shows in the sample's own languages
    (English, German, Hebrew): its text or its id's, and each state's, a
    "%1$s" the logic fills standing as "00"."""
    translated = translations()

    def of(named):
        own = rows().get((str(screen), named)) if screen else None
        found = [own[0]] if own else [text(named)] if text(named) is not None else []
        if own is None and is_text_id(named):
            found += [translated[(language, named)] for language in TRANSLATED if (language, named) in translated]
        return found
    shown = of(ident) or ([fallback] if fallback else [])
    for _, state in state_texts(ident, screen) or []:
        shown += of(state[1:]) if state.startswith("@") else [state]
    return [re.sub(r"%\d\$[sd]", "00", t) for t in shown if t and not t.startswith("@")]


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
    # A language without hand-written texts of its own takes the English ones,
    # held left to right where it is drawn right to left (Arabic).
    own = language_of(path) in TRANSLATED
    if not own and {number for language, number, _ in SERVED if language == language_of(path)} & set(RIGHT_TO_LEFT):
        english = strings_file(STRINGS)
        return re.sub(r'(<string name="\w+">)([^<]*)(</string>)',
                      lambda m: m.group(1) + held_left_to_right(html.unescape(m.group(2))) + m.group(3), english)
    text_now = (path if own else STRINGS).read_text(encoding="utf-8")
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


def language_inputs():
    """LanguageInputs.ini: the language key of every strings folder and its
    renderer language id."""
    lines = ["; Language keys (from the folder names strings-<language>-r<REGION>) and\n",
             "; their renderer language ids: the catalogue languages that the display\n",
             "; languages switch to (written by tools/sample_screens/screen_texts.py).\n",
             "; 0 and 17 (Arabic and Hebrew) are drawn right to left.\n",
             "[LanguageInputs]\n"]
    for language, number, shown in SERVED:
        code, _, region = language.partition("-r")
        lines.append(f"; display language {shown}\n")
        lines.append(f"Language_{code}_{region}={number}\n")
    return "".join(lines)


def unused():
    """Ids of the table that no sample screen file names."""
    names = set()
    for path in SCREENS.rglob("*.xml"):
        names.update(re.findall(r"<(?:ID|StaticValue)>(\w+)</(?:ID|StaticValue)>", path.read_text(encoding="utf-8")))
    return sorted(ident for (_, ident) in rows() if ident not in names)


def main():
    check = made_files.read_arguments()
    wanted = {path: strings_file(path) for path in LANGUAGES}
    wanted[LANGUAGE_INPUTS] = language_inputs()
    if check:
        status = 0
        for path, text in wanted.items():
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                print(f"{path.relative_to(ROOT)} differs from the texts of {TABLE.name}: run "
                      f"{pathlib.Path(__file__).name}")
                status = 1
        for ident in unused():
            print(f"{TABLE.name}: {ident} is on no sample screen")
            status = 1
        checked = (f"tools/sample_screens/screen_texts.py --check: {len(wanted)} strings files and the use of "
                   f"every text of {TABLE.name} checked")
        print(f"{checked}: {'faults above' if status else 'all up to date'}")
        return status
    for path, text in wanted.items():
        path.parent.mkdir(exist_ok=True)
        path.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""What the program can show against what the sample project holds.

The screen ids come from three places:
  charts     the application charts and the view manager (statechart/model):
             every four-digit number from 6000 to 9999 in their code (comments
             left out): the screen tables of the snack-bar, pop-up, flyout and
             notification regions and the show/hide/popup calls;
  logic      the screen logic (screens/<family>): every quoted id ("6145"),
             and the pages the camera smart controls compute (8020-8023);
  generated  the generated screen set: the "screen" rows of the binding
             tables in tools/generated_screens/screens (with their "also" ids).
A screen has a file when a display's id map (sample/project/displays/*.ini)
names it and the file exists.

The widgets a screen binds come from its binding-table rows (group/element for
the element binders) and from the logic: every quoted widget name (img_, lbl_,
grp_, dyn_, txt_, btn_, a *_csm text id or an ics_*_list) in a logic source that names the
screen's id. A source that names several ids binds a name on one of them, so
the name must be in at least one of their files. Names the logic puts together
at run time (a prefix and a number) are not seen here.

    screen_inventory.py --ids       fail for an id without a file (by family)
    screen_inventory.py --widgets   fail for a bound widget its file lacks,
                                    for a busy indicator its table binds
                                    that the file draws as another widget,
                                    and for a widget whose state its table
                                    sets that has no selector states
    screen_inventory.py --rows      fail for a list whose row texts a picture of
                                    the row would cover: every label element
                                    lies above (a higher ZOrder than) each image
                                    element with a picture that it overlaps
    screen_inventory.py --focus     fail for a list row element whose knob
                                    focus picture (its FocusURL, or the
                                    picture of the state 1 the knob's focus
                                    selects) is no frame (a focus or
                                    row_frame picture) or has another size
                                    than the element: a list draws a row
                                    element's picture at the picture's own
                                    size, cut at the element's edges
    screen_inventory.py --words     fail for scaffolding in the words of a
                                    screen: a label that shows its own widget
                                    id (or another id of its file), a text id
                                    without an English text (the label shows
                                    nothing), a "State <n>" text, a label
                                    of a text id translated in another
                                    language that gives its English text
                                    itself (it stays English there), and a
                                    button whose words lie outside it: words
                                    under or across its edge, no words on
                                    it, or words wider than it (in any of
                                    the sample's languages); on the park-
                                    assist and camera screens also a panel
                                    picture (a button's, a focus frame) over
                                    a label or an icon, and an icon drawn
                                    out of its square
    screen_inventory.py --states    fail for an image that takes a touch and
                                    draws one picture in each of its selector
                                    states (chosen or not, on or off, its
                                    level, unusable): a tap that changes its
                                    state would show nothing
    screen_inventory.py --covers    fail for a snack bar that would lie over
                                    the smart-controls pop-up: the pop-up
                                    stays open while the request of one of
                                    its rows brings a snack bar (one of the
                                    snack-bar chart's pop-ups that does not
                                    dim the display), and no widget of a
                                    snack bar may meet the pop-up's panel
    screen_inventory.py --list      print every id with its sources and file
"""

import pathlib
import re
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import frame  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
PROJECT = ROOT / "sample/project"
CHARTS = ROOT / "statechart/model"
LOGIC = [ROOT / "screens" / family for family in ("virtual_controls", "park_assist", "cameras", "climate")]
TABLES = ROOT / "tools/generated_screens/screens"
FAMILIES = {"6": "virtual controls", "7": "park assist", "8": "cameras", "9": "climate"}

# Pages the logic computes from a base id rather than naming them.
COMPUTED = {8020: "screens/cameras/bars_and_notices/camera_smart_controls.cpp (pageId)",
            8021: "screens/cameras/bars_and_notices/camera_smart_controls.cpp (pageId)",
            8022: "screens/cameras/bars_and_notices/camera_smart_controls.cpp (pageId)",
            8023: "screens/cameras/bars_and_notices/camera_smart_controls.cpp (pageId)"}

# Names a shared table holds for a screen no logic shows it on: the fourth
# column of the control-icon table's row 24, which no screen logic sets.
UNUSED = {"btn_icn_vehicle_off_disabled"}

# A quoted widget name that is not the head of a name put together at run time.
WIDGET_NAME = re.compile(r'"((?:img|lbl|grp|dyn|txt|btn)_\w*[A-Za-z0-9]|\w+_csm|ics_\w+_list)"(?!\s*\+)')


def _code(path):
    """A C++ source without its comments."""
    text = path.read_text(encoding="utf-8", errors="replace")
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def _sources(folders):
    for folder in folders:
        for path in sorted(folder.rglob("*")):
            if path.suffix in (".cpp", ".h", ".def", ".inc"):
                yield path


def chart_ids():
    ids = {}
    for path in _sources([CHARTS]):
        code = re.sub(r'"(?:\\.|[^"\\])*"', '""', _code(path))
        for match in re.finditer(r"(?<![\w.])([6-9]\d{3})(?![\w.])", code):
            ids.setdefault(int(match.group(1)), set()).add(str(path.relative_to(ROOT)))
    return ids


def logic_ids():
    ids = {}
    for path in _sources(LOGIC):
        for match in re.finditer(r'"([6-9]\d{3})"', _code(path)):
            ids.setdefault(int(match.group(1)), set()).add(str(path.relative_to(ROOT)))
    for screen, source in COMPUTED.items():
        ids.setdefault(screen, set()).add(source)
    return ids


def _table_rows():
    """(screen ids, row) for every binding row of the generated tables."""
    for path in sorted(TABLES.rglob("*.txt")):
        if path.name == "rules.txt":
            continue
        defines, current = {}, []
        for line in path.read_text(encoding="utf-8").splitlines():
            if not line.strip() or line.startswith("#"):
                continue
            cols = line.split("\t")
            if cols[0] == "define":
                defines[cols[1]] = cols[2:]
            elif cols[0] == "rule":
                continue
            elif cols[0] == "screen":
                current = [int(c) for c in cols[1:] if c != "also"]
                yield current, None, path
            elif cols[0] == "use":
                for name in cols[1:]:
                    yield current, defines[name], path
            else:
                yield current, cols, path


def generated_ids():
    ids = {}
    for screens, _, path in _table_rows():
        for screen in screens:
            ids.setdefault(screen, set()).add(str(path.relative_to(ROOT)))
    return ids


def table_widgets():
    """Screen id -> the widget names its binding table binds."""
    bound = {}
    for screens, row, _ in _table_rows():
        if row is None:
            continue
        if row[0] in ("lambda", "call"):
            target = row[2]
        elif row[0] == "blink":
            target = row[1]
        else:
            target = row[1]
        for screen in screens:
            bound.setdefault(screen, set()).add(target)
    return bound


def logic_widgets():
    """(screen ids of a source, the widget names it quotes, the source) for each
    logic source that names a screen id. A source under a "common" folder
    serves screens it does not name: its ids are None."""
    out = []
    # A source and its header are one: the header often holds the names.
    units = {}
    for path in _sources(LOGIC):
        units.setdefault(path.with_suffix(""), []).append(path)
    for stem, paths in sorted(units.items()):
        code = "".join(_code(p) for p in paths)
        path = next((p for p in paths if p.suffix == ".cpp"), paths[0])
        screens = {int(m) for m in re.findall(r'"([6-9]\d{3})"', code)}
        names = set(WIDGET_NAME.findall(code)) - UNUSED
        if "common" in path.relative_to(ROOT).parts and names:
            out.append((None, names, path))
        elif screens and names:
            out.append((screens, names, path))
    return out


def all_ids():
    ids = {}
    for source, found in (("charts", chart_ids()), ("logic", logic_ids()), ("generated", generated_ids())):
        for screen, paths in found.items():
            ids.setdefault(screen, {})[source] = paths
    return ids


def id_maps():
    """Screen id -> (display, project path) from every display's id map."""
    mapped = {}
    for ini in sorted((PROJECT / "displays").glob("*.ini")):
        entries = {}
        for line in ini.read_text(encoding="utf-8").splitlines():
            match = re.match(r"ScreenIdToFilename\\(\d+)\\(ScreenId|Filename)=(.*)", line.strip())
            if match:
                entries.setdefault(match.group(1), {})[match.group(2)] = match.group(3).strip()
        for entry in entries.values():
            if "ScreenId" in entry and "Filename" in entry:
                mapped.setdefault(int(entry["ScreenId"]), (ini.stem, entry["Filename"]))
    return mapped


def bare_text(path):
    """A screen file without the block of bound widgets screen_files.py adds."""
    text = path.read_text(encoding="utf-8")
    begin = "<!-- Bound widgets: written by tools/sample_screens/screen_files.py. -->"
    end = "<!-- End of the bound widgets. -->"
    if begin in text and end in text:
        text = text[:text.index(begin)] + text[text.index(end) + len(end):]
    return text


def file_widgets(path, screen, text=None):
    """The names a screen file gives its widgets: each widget's id, a list's id,
    group/element for a group's elements, and the "<screen>_<id>" names under
    which the loader files lists and progress bars."""
    names = set()
    root = ET.fromstring(text) if text is not None else ET.parse(path).getroot()
    for screen_node in root.iter("Screen"):
        for node in screen_node.iter():
            ident = node.find("ListID") if node.tag == "ListWidget" else node.find("ID")
            if ident is None or not (ident.text or "").strip() or node.tag.endswith("Elements"):
                continue
            name = ident.text.strip()
            names.update({name, f"{screen}_{name}"})
            for element in node:
                if element.tag.endswith("Elements") and element.findtext("ID"):
                    names.add(f"{name}/{element.findtext('ID').strip()}")
            if node.tag == "ListWidget":
                # The elements of its row layouts, which the logic names alone.
                for data in node.iter("ElementData"):
                    for element in data:
                        if element.tag.endswith("Elements") and element.findtext("ID"):
                            names.add(element.findtext("ID").strip())
    return names


def run_time_list_ids(path):
    """The ids a screen file gives its lists filled at run time (no row count
    of their own): the loader files those under "<screen>_<id>" only, so
    that is the name the renderer knows them by."""
    ids = set()
    for node in ET.parse(path).getroot().iter("ListWidget"):
        ident = (node.findtext("ListID") or "").strip()
        if ident and (node.findtext("TotalRowCount") or "0").strip() == "0":
            ids.add(ident)
    return ids


def missing_ids():
    mapped = id_maps()
    missing = []
    for screen, sources in sorted(all_ids().items()):
        entry = mapped.get(screen)
        if entry is None or not (PROJECT / entry[1]).is_file():
            missing.append((screen, sources))
    return missing


def missing_widgets():
    mapped = id_maps()
    cache = {}

    def names(screen):
        if screen not in cache:
            entry = mapped.get(screen)
            path = PROJECT / entry[1] if entry else None
            cache[screen] = file_widgets(path, screen) if path and path.is_file() else None
        return cache[screen]

    problems = []
    for screen, widgets in sorted(table_widgets().items()):
        have = names(screen)
        if have is None:
            continue  # the id check reports the missing file
        # The table binds through the renderer, which knows a run-time list
        # by its filed name alone.
        have = have - run_time_list_ids(PROJECT / mapped[screen][1])
        for widget in sorted(widgets - have):
            problems.append(f"{screen}: {widget} (bound by its generated table)")
    # A busy indicator the table starts and stops must be one, and a widget
    # whose state it sets must have selector states: else the renderer finds
    # no such widget and reports it.
    for screens, row, _ in _table_rows():
        if row is None or row[0] not in ("activity", "state"):
            continue
        for screen in screens:
            entry = mapped.get(screen)
            path = PROJECT / entry[1] if entry else None
            if path is None or not path.is_file():
                continue
            nodes = [node for node in ET.parse(path).getroot().iter()
                     if node.findtext("ID") == row[1] and not node.tag.endswith("Elements")]
            if not nodes:
                continue
            if row[0] == "activity" and not any(node.tag == "ActivityIndicatorWidget" for node in nodes):
                problems.append(f"{screen}: {row[1]} is not a busy indicator (bound as one by its generated table)")
            if row[0] == "state" and all(node.find("SelectorState") is None for node in nodes):
                problems.append(f"{screen}: {row[1]} has no selector states (its state is set by its generated table)")
    for screens, widgets, path in logic_widgets():
        if screens is None:
            # A shared source: the name must be on some screen of the project.
            screens = set(mapped)
        files = [names(s) for s in sorted(screens) if names(s) is not None]
        if not files:
            continue
        if len(screens) > 1:
            # A source that serves several screens may serve more than it
            # names (an id in a variable): any screen of its families counts.
            digits = {str(s)[0] for s in screens}
            files += [names(s) for s in mapped if str(s)[0] in digits and names(s) is not None]
        for widget in sorted(widgets):
            if not any(widget in have for have in files):
                ids = ", ".join(str(s) for s in sorted(screens)) if len(screens) < 12 else "any screen"
                problems.append(f"{ids}: {widget} (bound by {path.relative_to(ROOT)})")
    return problems


def _rect(element):
    try:
        return tuple(int(element.findtext(path)) for path in
                     ("Location/LocationX", "Location/LocationY", "Size/SizeW", "Size/SizeH"))
    except (TypeError, ValueError):
        return None


def _overlap(a, b):
    return a is not None and b is not None and a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and \
        a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def _mapped_lists():
    """(file, list element) of every list in the screen files the id maps name."""
    for path in sorted({PROJECT / entry[1] for entry in id_maps().values()}):
        if not path.is_file():
            continue
        try:
            tree = ET.parse(path)
        except ET.ParseError:
            continue  # the renderer reports a file it cannot read
        for lst in tree.iter("ListWidget"):
            yield path, lst


def covered_row_texts():
    """'file list: label under image' for each row text that a picture of its
    row is drawn over (rows paint their elements by ascending ZOrder, and a
    label and an image of the same ZOrder in the order the logic hands them)."""
    problems = []
    for path, lst in _mapped_lists():
        for data in lst.iter("ElementData"):
            images = [(i.findtext("ID"), int(i.findtext("ZOrder") or 0), _rect(i))
                      for i in data.findall("ImageElements") if i.findtext("NormalURL")]
            for label in data.findall("LabelElements"):
                z, rect = int(label.findtext("ZOrder") or 0), _rect(label)
                for name, image_z, image_rect in images:
                    if image_z >= z and _overlap(rect, image_rect):
                        problems.append(f"{path.relative_to(PROJECT)} {lst.findtext('ListID')}: "
                                        f"{label.findtext('ID')} under {name}")
    return problems


def _png_size(path):
    try:
        with open(path, "rb") as f:
            head = f.read(24)
    except OSError:
        return None
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def misfit_focus_pictures():
    """'file list: element's focus picture name is WxH, the element wxh' for
    each list row image element whose knob focus picture has another size
    than the element."""
    problems = []
    for path, lst in _mapped_lists():
        for element in lst.iter("ImageElements"):
            rect = _rect(element)
            pictures = [element.findtext("FocusURL")] + [
                state.findtext("NormalURL") for state in element.findall("SelectorState")
                if (state.findtext("DataValue") or "").strip() == "1"]
            for picture in dict.fromkeys(p.strip() for p in pictures if p and p.strip()):
                # The knob's frame on a row's control whose picture the
                # logic gives (no picture of its own here) is a focus
                # picture: the control's own picture in its place shows the
                # driver no frame.
                name = picture.rsplit("/", 1)[-1].lower()
                if element.find("InputWidgetMapping") is not None and element.find("NormalURL") is None \
                        and "focus" not in name and not name.startswith("row_frame"):
                    problems.append(f"{path.relative_to(PROJECT)} {lst.findtext('ListID')}: {element.findtext('ID')}'s "
                                    f"focus picture {picture} is no frame of the knob")
                    continue
                found = _png_size(PROJECT / "assets/default" / picture)
                if rect is None or found is None or found == rect[2:]:
                    continue
                problems.append(f"{path.relative_to(PROJECT)} {lst.findtext('ListID')}: {element.findtext('ID')}'s "
                                f"focus picture {picture} is {found[0]}x{found[1]}, the element {rect[2]}x{rect[3]}")
    return problems


# The pictures of a button that holds words: a frame with nothing drawn in it.
WORD_BUTTONS = {"btn_normal.png", "btn_pressed.png", "strip_button.png", "strip_button_on.png"}
# Words of a button: a label on it, or one under it (within this gap) that
# overlaps at least half of its width with the button.
WORDS_GAP = 16
STATE_TEXT = re.compile(r"State \d+")
# Opaque panel pictures: drawn over a label or an icon of the same screen,
# they hide it (a focus frame over a button's X and words reads as an empty box).
PANELS = WORD_BUTTONS | {"row_focus.png"}
# The screens whose pictures are checked too (panels over words, icons out
# of their square): park assist and the cameras.
PICTURE_CHECKED = range(7000, 9000)
THEME_VARS = "themes/default/vars/vars.xml"
ENGLISH = "strings/strings-en-rUS/strings.xml"


def _font_sizes():
    """Font variable -> pixel size, from the Default theme."""
    sizes = {}
    path = PROJECT / THEME_VARS
    if path.is_file():
        for node in ET.parse(path).getroot().iter("Font"):
            if node.get("id") and node.findtext("Size"):
                sizes[node.get("id")] = int(node.findtext("Size"))
    return sizes


def english_texts():
    """Text id -> the English text of the project's strings file."""
    path = PROJECT / ENGLISH
    if not path.is_file():
        return {}
    return {node.get("name"): "".join(node.itertext()) for node in ET.parse(path).getroot().iter("string")}


def translated_ids(english=None):
    """Text id -> its texts that another language's strings file gives in
    words of its own."""
    english = english_texts() if english is None else english
    found = {}
    for path in sorted((PROJECT / "strings").glob("strings-*/strings.xml")):
        if path == PROJECT / ENGLISH:
            continue
        for node in ET.parse(path).getroot().iter("string"):
            name, text = node.get("name"), "".join(node.itertext())
            if name in english and text != english[name]:
                found.setdefault(name, []).append(text)
    return found


def _looks_like_id(text, ids):
    text = text.strip()
    return text in ids or bool(re.fullmatch(r"\w+_csm", text)) or bool(
        re.fullmatch(r"(?:dyn|lbl|img|grp|txt|btn)_\w+", text))


def _placed(node, offset):
    rect = _rect(node)
    if rect is None:
        return None
    return (rect[0] + offset[0], rect[1] + offset[1], rect[2], rect[3])


def _widgets(root):
    """(kind, node, rect on the screen) of every label and image of a screen
    outside lists, a group's elements placed on the screen; an edit field is
    a label (the words typed into it)."""
    out = []

    def walk(node, offset):
        for child in node:
            if child.tag == "ListWidget":
                continue
            if child.tag in ("LabelWidget", "LabelElements", "EditTextWidget", "ImageWidget", "ImageElements"):
                kind = "image" if child.tag.startswith("Image") else "label"
                out.append((kind, child, _placed(child, offset)))
            if child.tag == "GroupWidget":
                rect = _rect(child)
                walk(child, (offset[0] + rect[0], offset[1] + rect[1]) if rect else offset)
            elif child.tag not in ("LabelWidget", "EditTextWidget", "ImageWidget"):
                walk(child, offset)
    walk(root, (0, 0))
    return out


def _inside(inner, outer):
    return outer[0] <= inner[0] and outer[1] <= inner[1] and inner[0] + inner[2] <= outer[0] + outer[2] and \
        inner[1] + inner[3] <= outer[1] + outer[3]


def _words_of(label_rect, button):
    """Whether a label belongs to the button: on it, across its edge, or just
    under it."""
    if _overlap(label_rect, button):
        return True
    left, right = max(label_rect[0], button[0]), min(label_rect[0] + label_rect[2], button[0] + button[2])
    below = label_rect[1] - (button[1] + button[3])
    return 0 <= below <= WORDS_GAP and right - left >= label_rect[2] / 2


def _picture_faults(name, root):
    """Pictures that hide or bend what a person reads: an icon drawn out of
    its square (a round X stretched to an oval), and a panel picture lying
    over a label or an icon of the screen (by z-order, then file order)."""
    faults = []
    screen = root.find(".//Screen")
    if screen is None:
        return faults
    tops = []
    for order, node in enumerate(screen):
        if node.tag not in ("ImageWidget", "LabelWidget"):
            continue
        rect = _rect(node)
        url = (node.findtext("NormalURL") or "").strip()
        ident = (node.findtext("ID") or "").strip()
        if node.tag == "ImageWidget" and url.startswith("icon_") and rect is not None and rect[2] != rect[3]:
            faults.append(f"{name}: the icon {url} of {ident} is drawn {rect[2]}x{rect[3]}, out of its square")
        z = int(node.findtext("ZOrder") or 0)
        tops.append((z, order, node.tag, ident, url, rect))
    for z, order, tag, ident, url, rect in tops:
        if tag != "ImageWidget" or url not in PANELS or rect is None:
            continue
        for z2, order2, tag2, ident2, url2, rect2 in tops:
            shown = tag2 == "LabelWidget" or url2.startswith("icon_")
            if shown and (z, order) > (z2, order2) and _overlap(rect, rect2):
                faults.append(f"{name}: the picture {url} of {ident} lies over {ident2}")
    return faults


def word_faults(path, sizes=None, english=None, translated=None, pictures=False):
    """The scaffolding in the words of one screen file; pictures: also the
    pictures that hide or bend them."""
    import text_metrics
    sizes = _font_sizes() if sizes is None else sizes
    english = english_texts() if english is None else english
    translated = translated_ids(english) if translated is None else translated
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError:
        return []  # the renderer reports a file it cannot read
    name = path.relative_to(PROJECT)
    ids = {(node.findtext("ID") or "").strip() for node in root.iter() if node.findtext("ID")} - {""}
    faults = []
    placed = _widgets(root)
    labels = []
    for kind, node, rect in placed:
        if kind != "label":
            continue
        ident = (node.findtext("ID") or "").strip()
        literal = node.findtext("Value/Text")
        shown = []
        if ident in translated and english[ident] in [literal] + [
                state.findtext("LiteralValue") for state in node.findall("SelectorState")]:
            faults.append(f"{name}: label {ident} gives its English text in place of its translated one")
        if literal is not None and literal.strip():
            if _looks_like_id(literal, ids):
                faults.append(f"{name}: label {ident} shows the id {literal.strip()}")
            shown.append(literal)
        elif ident.endswith("_csm") and not ident.startswith("dyn_"):
            if ident not in english:
                faults.append(f"{name}: label {ident} has no English text (it shows nothing)")
            elif _looks_like_id(english[ident], ids) or STATE_TEXT.fullmatch(english[ident].strip()):
                faults.append(f"{name}: the English text of {ident} is {english[ident]}")
            else:
                # Each language's words must fit where the English ones do.
                shown.extend([english[ident]] + translated.get(ident, []))
        for state in node.findall("SelectorState"):
            text = state.findtext("LiteralValue")
            if text is None:
                continue
            if STATE_TEXT.fullmatch(text.strip()):
                faults.append(f"{name}: label {ident} shows \"{text.strip()}\" in state {state.findtext('DataValue')}")
            elif _looks_like_id(text, ids):
                faults.append(f"{name}: label {ident} shows the id {text.strip()} in state "
                              f"{state.findtext('DataValue')}")
            else:
                shown.append(text)
        font = node.find("Font")
        size = None
        if font is not None:
            size = int(font.findtext("Size")) if font.findtext("Size") else sizes.get(font.get("var"))
        labels.append((ident, rect, shown, size))
    if pictures:
        faults.extend(_picture_faults(name, root))
    for kind, node, rect in placed:
        if kind != "image" or rect is None or (node.findtext("NormalURL") or "").strip() not in WORD_BUTTONS:
            continue
        ident = (node.findtext("ID") or "").strip()
        words = [(i, r, s, z) for i, r, s, z in labels if r is not None and _words_of(r, rect)]
        on = [w for w in words if _inside(w[1], rect)]
        for i, r, _, _ in words:
            if not _inside(r, rect):
                faults.append(f"{name}: the words {i} of the button {ident} lie outside it")
        if not on and not any(not _inside(r, rect) for _, r, _, _ in words):
            faults.append(f"{name}: the button {ident} has no words")
        for i, r, shown, size in on:
            for text in shown:
                if "%" in text or size is None:
                    continue
                wide = text_metrics.width(text, size)
                if wide > r[2] + 1:
                    faults.append(f"{name}: \"{text}\" on the button {ident} is {wide:.0f} pixels wide, its label {i} "
                                  f"{r[2]}")
    return faults


def screen_word_faults():
    sizes, english = _font_sizes(), english_texts()
    translated = translated_ids(english)
    faults = []
    files = {}
    for screen, entry in id_maps().items():
        files.setdefault(PROJECT / entry[1], set()).add(screen)
    for path, screens in sorted(files.items()):
        if path.is_file():
            faults.extend(word_faults(path, sizes, english, translated,
                                      pictures=any(s in PICTURE_CHECKED for s in screens)))
    return faults


def unchanging_state_pictures():
    """'file: widget draws picture in each of its states' for each image that
    takes a touch and has selector states that all draw one picture: its
    state changes (chosen, on, a level, unusable) and a person sees none."""
    problems = []
    files = sorted({PROJECT / entry[1] for entry in id_maps().values()})
    for path in files:
        if not path.is_file():
            continue
        text = path.read_text(encoding="utf-8")
        for match in re.finditer(r"<ImageWidget>\s*<ID>([^<]+)</ID>(.*?)</ImageWidget>", text, re.S):
            body = match.group(2)
            if "<WidgetCallback>" not in body:
                continue
            pictures = re.findall(r"<SelectorState><DataValue>\d+</DataValue><NormalURL>([^<]+)</NormalURL>", body)
            if len(pictures) >= 2 and len(set(pictures)) == 1:
                problems.append(f"{path.relative_to(PROJECT)}: {match.group(1)} draws {pictures[0]} in each of its "
                                f"states")
    return problems


SNACK_BAR_CHART = ROOT / "statechart/model/apps/CVirtualSnackBarState.cpp"
SMART_CONTROLS_POPUP = 6090
POPUP_PANEL = "img_popup_panel"


def snack_bar_ids():
    """The screen ids the snack-bar chart shows (its leaves' pop-ups)."""
    leaves = re.search(r"kLeaves\[\]\s*=\s*\{(.*?)\};", _code(SNACK_BAR_CHART), re.S)
    return sorted({int(m.group(1)) for m in re.finditer(r"\{\s*\d+\s*,\s*(\d{4})\s*\}", leaves.group(1))}) \
        if leaves else []


def snack_bars_over_popup():
    """'file: widget lies over the pop-up's panel' for each widget of a snack
    bar that meets the smart-controls pop-up's panel on their display. A
    dialog that dims the whole display (a picture as large as it) asks
    first and lies over everything by design."""
    mapped = id_maps()
    if SMART_CONTROLS_POPUP not in mapped:
        return []
    popup_path = PROJECT / mapped[SMART_CONTROLS_POPUP][1]
    panel = next((_rect(node) for node in ET.parse(popup_path).getroot().iter("ImageWidget")
                  if (node.findtext("ID") or "").strip() == POPUP_PANEL), None)
    if panel is None:
        return [f"{popup_path.relative_to(PROJECT)}: no {POPUP_PANEL}"]
    problems = []
    for screen in snack_bar_ids():
        if screen not in mapped or mapped[screen][0] != mapped[SMART_CONTROLS_POPUP][0]:
            continue
        path = PROJECT / mapped[screen][1]
        if not path.is_file():
            continue
        placed = [(kind, node, rect) for kind, node, rect in _widgets(ET.parse(path).getroot()) if rect is not None]
        dims = [rect for kind, node, rect in placed if kind == "image" and rect[0] <= 0 and rect[1] <= 0]
        if any(rect[2] >= frame.CENTER[0] and rect[3] >= frame.CENTER[1] for rect in dims):
            continue
        for kind, node, rect in placed:
            if _overlap(rect, panel):
                problems.append(f"{path.relative_to(PROJECT)} ({screen}): {(node.findtext('ID') or '').strip()} lies "
                                f"over the smart-controls pop-up's panel ({popup_path.relative_to(PROJECT)})")
    return problems


def main(argv):
    if any(a in ("-h", "--help") for a in argv):
        print(__doc__)
        return 0
    checks = ("--ids", "--widgets", "--rows", "--focus", "--words", "--states", "--covers", "--list")
    unknown = [a for a in argv if a not in checks]
    if unknown or not argv:
        print(f"usage: tools/sample_screens/screen_inventory.py "
              f"--ids|--widgets|--rows|--focus|--words|--states|--covers|--list (--help tells more)"
              f"{'; unknown: ' + ' '.join(unknown) if unknown else ''}", file=sys.stderr)
        return 2
    if "--list" in argv:
        mapped = id_maps()
        for screen, sources in sorted(all_ids().items()):
            print(screen, mapped.get(screen, ("-", "-"))[1], " ".join(sorted(sources)))
        return 0
    status = 0
    if "--ids" in argv:
        missing = missing_ids()
        for digit, family in FAMILIES.items():
            ids = [s for s, _ in missing if str(s).startswith(digit)]
            if ids:
                print(f"{family}: {len(ids)} screen ids without a file in a display's id map:",
                      " ".join(str(s) for s in ids))
        for screen, sources in missing:
            where = "; ".join(f"{k}: {', '.join(sorted(v))}" for k, v in sorted(sources.items()))
            print(f"  {screen} shown by {where}")
        status |= 1 if missing else 0
    if "--widgets" in argv:
        problems = missing_widgets()
        for line in problems:
            print("bound widget", line)
        if problems:
            print(f"{len(problems)} bound widgets are missing from their screen files or drawn as another kind")
        status |= 1 if problems else 0
    if "--rows" in argv:
        problems = covered_row_texts()
        for line in problems:
            print("covered row text", line)
        status |= 1 if problems else 0
    if "--focus" in argv:
        problems = misfit_focus_pictures()
        for line in problems:
            print("misfit focus picture", line)
        status |= 1 if problems else 0
    if "--words" in argv:
        problems = screen_word_faults()
        for line in problems:
            print(line)
        if problems:
            print(f"{len(problems)} faults in the words of the sample screens")
        status |= 1 if problems else 0
    if "--states" in argv:
        problems = unchanging_state_pictures()
        for line in problems:
            print("unchanging state pictures", line)
        status |= 1 if problems else 0
    if "--covers" in argv:
        problems = snack_bars_over_popup()
        for line in problems:
            print("snack bar over the pop-up", line)
        status |= 1 if problems else 0
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

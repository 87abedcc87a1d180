#!/usr/bin/env python3
"""Writes tests/support/crawl/opens.tsv: what each control of the
sample car whose words name a control of the vehicle opens and switches.

A tile of the controls home, a row of a page of cards (and the options and
launcher in it) and a row of the smart-controls pop-up are named by their
words; a control so named opens that control's page (or one of them: a
control's page has variants, or its launcher starts what the page offers)
and requests that control's signals, none of another's. The crawl of the
sample car (tests/support/crawl/opens.h) fails by name on a tap that
opens another of the pages below or requests a signal of another control.

The words are the program's own: each control below is given by the index of
its name in the text catalogue (text/data/texts.tsv, the North American
English row, a line break read as a space), in every form the tiles, the
cards and the pop-up write it. The pages are screen ids of the sample's
screens and the signals the vehicle's request signals (or the camera
manager's request types, "camera manager <type>"); both are checked here
against the sample and the signal catalogue.

    opens_table.py           rewrite the table
    opens_table.py --check   fail when the table differs from what the
                             sources give, or a source names a screen or a
                             signal that does not exist
"""

import os
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
TABLE = ROOT / "tests/support/crawl/opens.tsv"
SCREENS = ROOT / "sample/project/screens"
SIGNALS = ROOT / "vehicle/catalogue/SignalListNet1.inc"

sys.path.insert(0, str(ROOT / "tools/text_catalogue_gen"))
import gen_text_catalogue as catalogue  # noqa: E402
import make_rows  # noqa: E402

# The vehicle's controls: the catalogue indexes of their names (the tile's,
# the card's, the pop-up row's), the pages they open and the signals they
# request. A control that only opens its page requests nothing of its own;
# one without a page of its own opens none.
CONTROLS = [
    # Doors and windows.
    ((17332, 17740), ("6005",), ("VirtCtlChldSftyLckReq",)),
    ((17344, 17745), ("6006",), ("VirtCtlPwrWndLckoutReq",)),
    ((17753,), ("6008",), ("PwrRrClsrCstChgSetReq",)),
    ((17318, 17739), ("6138",), ("ChrgPortDrClsrVirtCtlReq",)),
    ((17336, 17742, 18205), (), ("VirtCtlIntrCmptRelReqd",)),
    # Drive and park.
    ((17319, 17746, 18200), ("6007",), ("VirtCtlAuxAlrmSnsrReqAuth",)),
    ((17385, 17942, 18208), ("6012",), ("TCSCurrStReq",)),
    ((17338, 17936), ("6013",), ("HillDscntCtlCurrStatReq",)),
    # Auto park assist: its launcher starts park assist at the choice of
    # how to park, which reports itself and shows the camera.
    ((17366, 17935), ("6014", "7001"), ("APAFcStatCSM", "APASftBtnSeltdStatRw", "camera manager 16")),
    # One-pedal driving: switched where it is named; its snack bar is no page.
    ((17934, 18199), ("6015",), ("VirtOnePedDrvReq", "OnePedDrvCstChgSetReq")),
    ((17339, 17941), ("6016",), ("PASftBtnSeltdStatRw",)),
    ((17970,), ("6076",), ("AutoVehHldVirtReq",)),
    ((17326, 17908), ("6137",), ("DrvrSeltdSpdLmtrVirtCtlReqd",)),
    ((17959,), ("6150",), ("LnKpAsstSeltdVirtCtlReq", "BlndZnStrgAsstVirtCtlReq", "LnChgAlrtCstChngSetReq",
                           "TrfcJamAsstVirtCtlReq")),
    ((17341, 18318), ("6165",), ("RrVirtBmpVirtCtlReq",)),
    # Lights.
    ((17334, 18064, 18204), ("6019",), ("VCDLR_DomeLgt",)),
    # Headlights: "Off" asks first whether to turn them off.
    ((18068,), ("6020", "6039"), ("HMIGI3P_VirtCtlHdPrkLmpsReqAuth",)),
    ((17330, 18062, 18203), ("6021",), ("VirtCtlAutoHiBmReq",)),
    # The fog lights' page is one of four, as the vehicle has them.
    ((18067,), ("6022", "6023", "6024", "6025"), ("VirtCtlFgLmpFrtReq", "VirtCtlFgLmpRrReq")),
    ((17335, 18065), ("6023",), ("VirtCtlFgLmpFrtReq",)),
    ((17363,), ("6024",), ("VirtCtlFgLmpRrReq",)),
    ((18063,), ("6026",), ("VCCLR_CrgLmp", "VCCLR_CrgBedLmp", "VCCLR_CrgLmpHtch", "VCCLR_CrgMirLmp")),
    ((18017,), (), ("VCCLR_CrgLmp",)),
    ((18016,), (), ("VCCLR_CrgBedLmp",)),
    ((18018,), (), ("VCCLR_CrgLmpHtch",)),
    ((18019,), (), ("VCCLR_CrgMirLmp",)),
    ((18069,), ("6027",), ("VirtCtlTskLmpReq",)),
    # The others of the controls home.
    ((17337,), ("6059",), ()),
    ((17361, 18346), ("6166",), ("PsngrAirbgCtfVirtCtlReqd",)),
    ((17320, 17846), ("6161",), ("HMIInCarVcCommCtl",)),
    ((17340, 18206), ("6113",), ("DrvrSeltdOtltOffPwrMdVirCtlRq",)),
    ((18177,), ("6085",), ()),
    # The camera: its rear view, which the camera manager is asked for.
    ((17331,), ("8009",), ("CamVidICS_DispAct", "camera manager 10", "camera manager 12")),
]

CAMERA_MANAGER = re.compile(r"^camera manager [0-9]+$")


def english_texts():
    languages = catalogue.read_languages(catalogue.DEFAULT_LANGUAGES)
    rows = make_rows.read_table(os.path.join(catalogue.DEFAULT_DATA, "texts.tsv"), languages)
    return rows[catalogue.ENGLISH]


def words_of(text):
    return " ".join(text.replace("\\n", " ").split())


def sample_screens():
    ids = set()
    for path in SCREENS.rglob("*.xml"):
        ids.update(re.findall(r"<ScreenID>([0-9]+)</ScreenID>", path.read_text(encoding="utf-8")))
    return ids


def signal_names():
    return set(re.findall(r'"([A-Za-z0-9_]+)"', SIGNALS.read_text(encoding="utf-8")))


def table():
    texts = english_texts()
    screens = sample_screens()
    signals = signal_names()
    errors = []
    rows = {}
    for indexes, opens, requests in CONTROLS:
        for page in opens:
            if page not in screens:
                errors.append(f"page {page} is no screen of the sample")
        for signal in requests:
            if signal not in signals and not CAMERA_MANAGER.match(signal):
                errors.append(f"{signal} is no signal of the catalogue")
        for index in indexes:
            words = words_of(texts[index]) if index < len(texts) else ""
            if not words:
                errors.append(f"text {index} is empty")
                continue
            known = rows.get(words)
            if known is not None and known != (opens, requests):
                errors.append(f'"{words}" (text {index}) names two controls')
            rows[words] = (opens, requests)
    lines = [
        "# What a control of the sample car opens and requests, by the words that name it:",
        "# its pages (one of them) and its request signals, \"-\" for none. Written by",
        "# tools/sample_crawl/opens_table.py from the text catalogue and its table of the",
        "# vehicle's controls: change the script, not this file. The crawl",
        "# (opens.h) fails on a tile, a row or a pop-up row so named whose tap",
        "# opens another page of this table or requests a signal not given here.",
        "words\topens\trequests",
    ]
    for words in sorted(rows):
        opens, requests = rows[words]
        lines.append(f"{words}\t{','.join(opens) or '-'}\t{','.join(requests) or '-'}")
    return "\n".join(lines) + "\n", errors


def main():
    if sys.argv[1:] in (["-h"], ["--help"]):
        print(__doc__)
        return 0
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] and not check:
        print("usage: tools/sample_crawl/opens_table.py [--check] (--help tells more)", file=sys.stderr)
        return 2
    text, errors = table()
    for error in errors:
        print(f"opens table: {error}", file=sys.stderr)
    if errors:
        return 1
    if check:
        if not TABLE.exists() or TABLE.read_text(encoding="utf-8") != text:
            print(f"{TABLE} differs from what {pathlib.Path(__file__).name} writes: run it", file=sys.stderr)
            return 1
        print(f"tools/sample_crawl/opens_table.py --check: {TABLE.relative_to(ROOT)} "
              "checked against what it writes: up to date")
        return 0
    TABLE.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""Saves every table of the corpus as DBF with dbfprobe, reads each output with dbfread
and python-dbf, and compares every value with the value text the probe shows for it:
same text, same number, same date, same logical. A value the output left empty counts
against the values the save reported as refused; any other difference fails.

usage: save_corpus_vs_readers.py DBFPROBE CORPUS_DIR   (exits 77 when the corpus or the
readers are absent)
"""
import codecs
import datetime
import decimal
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
try:
    import dbf
    import dbfread
    import dbfread_dbase4
except ImportError:
    sys.exit(77)
from null_flags import null_values, output_fields

CODE_PAGE = "cp1252"  # the probe's default code page

# A byte that the code page leaves undefined reads as the character of the same value,
# as the application converts it.
codecs.register_error("same_value", lambda e: (chr(e.object[e.start]), e.start + 1))


def run_probe(dbfprobe, *args):
    run = subprocess.run([dbfprobe, *args], capture_output=True, timeout=600)
    if run.returncode < 0:
        raise AssertionError(f"{args}: killed by signal {-run.returncode}")
    return run


def show(dbfprobe, path):
    run = run_probe(dbfprobe, "show", path)
    if run.returncode == 2:
        return None
    if run.returncode != 0:
        raise AssertionError(f"{path}: show exit {run.returncode}: {run.stderr!r}")
    lines = run.stdout.decode("utf-8").splitlines()
    info = json.loads(lines[0])
    info["rows"] = [json.loads(line) for line in lines[1:]]
    return info


def date_of(text, day_first):
    parts = [p.strip() for p in text.strip().split("/")]
    if len(parts) != 3 or not all(p.isdigit() for p in parts):
        return None
    day, month = (parts[0], parts[1]) if day_first else (parts[1], parts[0])
    try:
        return datetime.date(int(parts[2]), int(month), int(day))
    except ValueError:
        return None


def datetime_of(text):
    match = re.match(r"\s*(\d+)/(\d+)/(\d+)\s+(\d+) : (\d+) : (\d+)\s+(AM|PM)\s*$", text)
    if not match:
        return None
    month, day, year, hour, minute, second = (int(g) for g in match.groups()[:6])
    if text.strip().startswith("12/30/88 "):
        year, month, day = 1899, 12, 30
    hour = hour % 12 + (12 if match.group(7) == "PM" else 0)
    try:
        return datetime.datetime(year, month, day, hour, minute, second)
    except ValueError:
        return None


def expected(text, letter, fox):
    """What a reader should give for a value text of a source field, or MISSING when
    the text has no value (the output leaves it empty)."""
    if letter == "L":
        return {"T": True, "Y": True, "F": False, "N": False}.get(text.strip().upper() if len(text.strip()) == 1 else "", None)
    if text.strip() == "" or (fox and text.strip() == "NULL"):
        return None
    if letter in "NFIBY":
        try:
            return decimal.Decimal(text.strip())
        except decimal.InvalidOperation:
            return "REFUSED"
    if letter == "D":
        if text.replace("/", "").strip() == "":
            return None  # the blank date of a dBASE value text
        return date_of(text, fox) or "REFUSED"
    if letter == "T" and fox:
        return datetime_of(text) or "REFUSED"
    if letter in "GP":
        return "BYTES"
    return text  # character and memo texts as they are (readers drop trailing blanks)


def same(want, got):
    if isinstance(got, str):
        got = got.rstrip(" ")
    if want is None:
        return (got in (None, "", b"") or (isinstance(got, str) and got.strip() == "")
                or (isinstance(got, (int, float, decimal.Decimal)) and got == 0))
    if want == "BYTES":
        return True
    if isinstance(want, bytes):
        return isinstance(got, (bytes, bytearray)) and bytes(got) == want
    if isinstance(want, decimal.Decimal):
        if got is None:
            return False
        return abs(decimal.Decimal(str(got)) - want) <= abs(want) * decimal.Decimal("1e-15")
    if isinstance(want, datetime.datetime):
        return got == want
    if isinstance(want, str) and isinstance(got, str):
        return got.rstrip(" ") == want.rstrip(" ")
    if isinstance(want, str) and isinstance(got, (bytes, bytearray)):
        return bytes(got).rstrip(b" ").decode(CODE_PAGE, "same_value") == want.rstrip(" ")
    return got == want


def read_dbfread(path):
    table = dbfread.DBF(path, encoding=CODE_PAGE, char_decode_errors="same_value", load=True)
    return [f.type for f in table.fields], dbfread_dbase4.records(table)


def read_dbf(path):
    table = dbf.Table(path, codepage=CODE_PAGE)
    table.open(dbf.READ_ONLY)
    try:
        names = table.field_names
        rows = []
        for record in table:
            row = []
            for name in names:
                value = record[name]
                row.append(None if isinstance(value, type(dbf.Null)) else value)
            rows.append(row)
        return None, rows
    finally:
        table.close()


def show_and_save(dbfprobe, corpus, relative, out_root, output_format):
    """The probe's value texts of a table and the report of its save into a new folder
    under out_root; None when the table does not open."""
    path = os.path.join(corpus, relative)
    info = show(dbfprobe, path)
    if info is None:
        return None
    out = tempfile.mkdtemp(dir=out_root)
    run = run_probe(dbfprobe, "save", path, "--to", out, "--as", output_format)
    if run.returncode not in (0, 3):
        raise AssertionError(f"{relative}: save exit {run.returncode}: {run.stderr!r}")
    return path, info, out, json.loads(run.stdout.decode("utf-8"))


def check_table(dbfprobe, corpus, relative, out_root):
    saved = show_and_save(dbfprobe, corpus, relative, out_root, "dbf")
    if saved is None:
        return "not opened"
    path, info, out, report = saved
    if report.get("result") is not True:
        raise AssertionError(f"{relative}: save failed: {report}")
    title = os.path.splitext(os.path.basename(relative))[0]
    output = os.path.join(out, title + ".dbf")
    fox = info["reader"] == "dbfFoxPro"
    columns = output_fields(info)
    letters = [info["fields"][i]["type"] for i in columns]
    nulls = null_values(path, info)
    rows = [[None if (r, i) in nulls else texts[i] for i in columns] for r, texts in enumerate(info["rows"])]
    if report["rows_written"] != len(rows):
        raise AssertionError(f"{relative}: {report['rows_written']} rows written, {len(rows)} shown")
    # General fields: the bytes of the source's memo block, as dbfread reads them there.
    try:
        _, source_rows = read_dbfread(path)
    except Exception:
        source_rows = None
    readers = [("dbfread", read_dbfread)]
    with open(output, "rb") as raw:
        version = raw.read(1)[0]
    if version != 0x8B:  # python-dbf reads no dBASE IV table (it refuses the version)
        readers.append(("dbf", read_dbf))
    for name, read in readers:
        try:
            _, got_rows = read(output)
        except UnicodeDecodeError:
            # python-dbf decodes strictly: a byte the code page leaves undefined (which the
            # application reads as the character of the same value) stops it.
            continue
        if len(got_rows) != report["rows_written"]:
            raise AssertionError(f"{relative} [{name}]: {len(got_rows)} rows read back, {len(rows)} saved")
        missing = 0
        for r, (texts, got) in enumerate(zip(rows, got_rows)):
            for f, (text, letter) in enumerate(zip(texts, letters)):
                want = None if text is None else expected(text, letter, fox)
                if want == "BYTES" and source_rows is not None and r < len(source_rows):
                    source = source_rows[r][columns[f]]
                    # A pointer of 0, which dbfread takes for "no memo", is no value.
                    if source is None or isinstance(source, (bytes, bytearray)):
                        want = bytes(source) if source else None
                if want == "REFUSED":
                    missing += 1
                    continue
                if not same(want, got[f]):
                    if got[f] in (None, "", b""):
                        missing += 1
                        continue
                    raise AssertionError(f"{relative} [{name}] record {r} field {f} ({letter}): "
                                         f"text {text!r} gave {got[f]!r}")
        if missing > report["values_refused"]:
            raise AssertionError(f"{relative} [{name}]: {missing} values missing, "
                                 f"{report['values_refused']} reported refused")
    return f"{len(rows)} rows"


def main(check=None):
    """Runs check (default: the DBF save's check_table) on every table of the corpus."""
    check = check or check_table
    dbfprobe, corpus = sys.argv[1], sys.argv[2]
    if not os.path.isdir(corpus):
        sys.exit(77)
    tables = []
    for folder, _, files in os.walk(corpus):
        for name in files:
            if name.lower().endswith(".dbf"):
                tables.append(os.path.relpath(os.path.join(folder, name), corpus))
    failures = 0
    with tempfile.TemporaryDirectory() as out_root:
        for relative in sorted(tables):
            try:
                print(f"{relative}: {check(dbfprobe, corpus, relative, out_root)}")
            except AssertionError as error:
                failures += 1
                print(f"FAIL {error}")
    print(f"{len(tables) - failures} passed, {failures} failed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()

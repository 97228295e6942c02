"""Saves every table of the corpus as an Access database with dbfprobe, then checks it
with mdbtools (a reader we did not write): mdb-tables lists the table, mdb-schema gives
its columns with the expected types, mdb-export gives back every value of the probe's
value texts (same text, number, date, Yes/No, OLE bytes), and mdb-reader, a second
reader, every value mdb-export gave (when it is not installed, a note at the start says
so). The dBASE copy beside it is read with dbfread and must hold the same values. A
value the database left empty counts against the values the save reported as refused.

usage: save_mdb_corpus.py DBFPROBE CORPUS_DIR   (exits 77 when the corpus, mdbtools or
dbfread are absent)
"""
import csv
import datetime
import decimal
import io
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e_save"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from mdb_reader import installed as mdb_reader_installed, read_mdb  # noqa: E402
from null_flags import null_values, output_fields  # noqa: E402

try:
    import dbfread
    from save_corpus_vs_readers import CODE_PAGE, date_of, datetime_of, read_dbfread, show_and_save
    from save_corpus_vs_readers import main as run_corpus
except ImportError:
    sys.exit(77)

NULL = "<NULL>"
JET_WORDS = {"B": "double", "C": "text", "D": "date", "G": "OleObject", "I": "double", "L": "YesNO",
             "M": "Memo", "N": "Number", "P": "OleObject", "T": "date", "Y": "CURRENCY"}
SCHEMA_TYPES = {"double": "Double", "Number": "Double", "text": "Text", "date": "DateTime", "OleObject": "OLE",
                "YesNO": "Boolean", "Memo": "Memo/Hyperlink", "CURRENCY": "Currency"}
# Letters that keep their own value when the Jet map makes their column a memo.
OWN_VALUE = set("FQVO+@0")


def jet_word(field):
    word = JET_WORDS.get(field["type"], "Memo")
    if word == "Number":
        length, decimals = field["length"], field["decimals"]
        if length - (1 if decimals else 0) > 15:
            integer_digits = length - (decimals + 1 if decimals else 0)
            word = "CURRENCY" if decimals <= 4 and integer_digits <= 14 else "text"
    return word


FIXED_BYTES = {"double": 8, "Number": 8, "date": 8, "CURRENCY": 8, "YesNO": 0}


def longest_row(fields, words):
    """Bytes of the longest Jet row the fields' values can make with every text column
    kept Text: 2 bytes a character, 12 for a memo or OLE reference."""
    size = 2 + (len(fields) + 7) // 8
    variable = [w for w in words if w not in FIXED_BYTES]
    if variable:
        size += 4 + 2 * len(variable)
    for field, word in zip(fields, words):
        size += FIXED_BYTES[word] if word in FIXED_BYTES else 2 * field["length"] if word == "text" else 12
    return size


def letter_in_save(letter):
    return letter if letter in JET_WORDS or letter in OWN_VALUE else "M"


def acceptable(name):
    return (0 < len(name) <= 64 and not name.startswith(" ")
            and not any(ord(c) < 32 or c in ".!`[]" for c in name))


def column_names(fields):
    names = []
    for i, field in enumerate(fields):
        name = "".join(c for c in field["name"] if not (1 <= ord(c) <= 31 or c in ".![]`"))
        if not acceptable(name):
            name = "".join(c for c in name if ord(c) >= 32 and c not in ".!`[]").lstrip(" ")
            if not acceptable(name):
                name = f"Field{i + 1}"
        base, n = name, 2
        while name.upper() in (other.upper() for other in names):
            name, n = f"{base}_{n}", n + 1
        names.append(name)
    return names


def mdb(*args):
    # mdbtools converts names on its command line with the locale's character set.
    environment = dict(os.environ, LC_ALL="C.UTF-8")
    run = subprocess.run(list(args), capture_output=True, timeout=600, env=environment)
    if run.returncode != 0:
        raise AssertionError(f"{args}: exit {run.returncode}: {run.stderr!r}")
    return run.stdout.decode("utf-8")


def schema_columns(path, table):
    text = mdb("mdb-schema", "-T", table, path, "access")
    return re.findall(r"^\s*\[(.*)\]\s+(.+?),?\s*$", text.split("(", 1)[1], re.M)


def export(path, table):
    text = mdb("mdb-export", "-T", "%Y-%m-%d %H:%M:%S", "-D", "%Y-%m-%d %H:%M:%S", "-b", "hex", "-0", NULL, path, table)
    rows = list(csv.reader(io.StringIO(text, newline="")))
    return rows[0], rows[1:]


JET_BLANKS = " \t\r\n"
# mdbtools shows no date before 30 December 1899 (it prints this instead); the dBASE copy
# shows those dates.
MDBTOOLS_EARLY_DATE = "1900-01-00 00:00:00"


def expected(text, letter, word, fox, source_bytes):
    """The value mdb-export should give for a value text, None for NULL, or REFUSED."""
    if letter == "L":
        return "1" if text.upper() in ("T", "Y") else "0"
    if letter in "GP":
        if source_bytes == "ANY":
            return "ANY"
        return source_bytes.hex().upper() if source_bytes else None  # no block: NULL
    if letter in "NF":
        text = text.strip(" ")
    if text == "" or (word not in ("text", "Memo") and text.strip(JET_BLANKS) == ""):
        return None
    if letter == "D":
        if text.replace("/", "").strip() == "":
            return None
        date = date_of(text, fox)
        return date.strftime("%Y-%m-%d 00:00:00") if date and date.year >= 100 else "REFUSED"
    if word == "date":
        moment = datetime_of(text) if fox else None
        return moment.strftime("%Y-%m-%d %H:%M:%S") if moment and moment.year >= 100 else "REFUSED"
    if word in ("double", "Number", "CURRENCY"):
        try:
            number = decimal.Decimal(text.strip(JET_BLANKS))
        except decimal.InvalidOperation:
            return "REFUSED"
        if not number.is_finite():
            return "REFUSED"
        if word == "CURRENCY":
            return number if abs(number) < decimal.Decimal("922337203685477.5808") else "REFUSED"
        return number
    return text


def same_number(want, got):
    """Equal as the same double, or within the last digit a double keeps."""
    try:
        value = decimal.Decimal(str(got))
    except decimal.InvalidOperation:
        return False
    return float(value) == float(want) or abs(value - want) <= abs(want) * decimal.Decimal("1e-15")


def same(want, got):
    if want == "ANY":
        return True
    if isinstance(want, decimal.Decimal):
        return same_number(want, got)
    if got == MDBTOOLS_EARLY_DATE and want < "1899-12-30":
        return True
    return got == want


def same_in_copy(want, got, word):
    if want in (None, "REFUSED"):
        return got in (None, "", b"")
    if want == "ANY":
        return True
    if word == "YesNO":
        return got == (want == "1")
    if isinstance(want, decimal.Decimal):
        return got is not None and same_number(want, got)
    if word == "date":
        return got == datetime.datetime.strptime(want, "%Y-%m-%d %H:%M:%S").date() or got == want
    if word == "OleObject":
        return isinstance(got, (bytes, bytearray)) and bytes(got).hex().upper() == want
    if want.strip(" \t\r\n\v\f") == "" and got in (None, ""):
        return True  # a blank memo is not stored in a dBASE memo file
    return isinstance(got, str) and got.rstrip(" ") == want.rstrip(" ")


def mdb_reader_cell(value, column_type):
    """A value of mdb-reader in the form mdb-export gives it."""
    if value is None:
        return NULL
    if isinstance(value, bool):
        return "1" if value else "0"
    if column_type in ("binary", "ole"):
        return value.upper()
    return str(value)


def check_mdb_reader(database, table, mdb_rows, relative):
    """mdb-reader, the second reader, gives every value that mdbtools gave (numbers as
    the same double; the dates before 1900 that mdbtools cannot show, as any date)."""
    read = read_mdb(database)
    if read is None:
        return
    tables = read["tables"]
    if [t["name"] for t in tables] != [table]:
        raise AssertionError(f"{relative}: mdb-reader lists {[t['name'] for t in tables]}, expected {table}")
    types = [c["type"] for c in tables[0]["columns"]]
    rows = tables[0]["rows"]
    if len(rows) != len(mdb_rows):
        raise AssertionError(f"{relative}: mdb-reader gives {len(rows)} rows, mdbtools {len(mdb_rows)}")
    for r, (row, other) in enumerate(zip(rows, mdb_rows)):
        for c, (value, got) in enumerate(zip(row, other)):
            cell = mdb_reader_cell(value, types[c])
            if cell == got or (got == MDBTOOLS_EARLY_DATE and cell < "1899-12-30"):
                continue
            if isinstance(value, (int, float)) and not isinstance(value, bool) and got != NULL \
                    and same_number(decimal.Decimal(repr(value)), got):
                continue
            raise AssertionError(f"{relative} record {r} column {c}: mdb-reader gave {cell!r}, mdbtools {got!r}")


def read_dbf(path):
    return read_dbfread(path)[1]


def check_copy(out, table, wanted, words, report, relative):
    """The dBASE copy: every value of the Access table, as dbfread reads it."""
    copy = report["copy"]
    if "failure" in copy:
        raise AssertionError(f"{relative}: dBASE copy failed: {copy['failure']}")
    rows = read_dbf(os.path.join(out, "EX" + table.replace(" ", "_") + ".dbf"))
    if len(rows) != len(wanted) or copy["rows_written"] != len(wanted):
        raise AssertionError(f"{relative}: copy has {len(rows)} rows, the database {len(wanted)}")
    changed = 0
    for r, (got_row, want_row) in enumerate(zip(rows, wanted)):
        for c, (got, want) in enumerate(zip(got_row, want_row)):
            if not same_in_copy(want, got, words[c]):
                changed += 1
                if changed > copy["values_refused"]:
                    raise AssertionError(f"{relative} copy record {r} column {c} ({words[c]}): {want!r} gave {got!r}")


def check_table(dbfprobe, corpus, relative, out_root):
    saved = show_and_save(dbfprobe, corpus, relative, out_root, "mdb")
    if saved is None:
        return "not opened"
    path, info, out, report = saved
    columns_taken = output_fields(info)
    fields = [info["fields"][i] for i in columns_taken]
    database = report.get("database", "")
    if os.path.dirname(database) != out or not os.path.isfile(database):
        raise AssertionError(f"{relative}: no database in the output folder: {report}")
    if not fields:
        # Access tables have at least one column: the save gives up, the database stays.
        if report["result"] is not False or mdb("mdb-tables", "-1", database).split():
            raise AssertionError(f"{relative}: a table without fields: {report}")
        return "no fields: no table"
    if report.get("result") is not True:
        raise AssertionError(f"{relative}: save failed: {report}")
    title = os.path.splitext(os.path.basename(relative))[0]
    table = title if acceptable(title) else "R_"
    tables = mdb("mdb-tables", "-1", database).split("\n")
    if [t for t in tables if t] != [table]:
        raise AssertionError(f"{relative}: mdb-tables lists {tables}, expected {table}")

    fox = info["reader"] == "dbfFoxPro"
    letters = [letter_in_save(f["type"]) for f in fields]
    words = [jet_word(dict(f, type=letter)) for f, letter in zip(fields, letters)]
    names = column_names(fields)
    columns = schema_columns(database, table)
    if [c[0] for c in columns] != names:
        raise AssertionError(f"{relative}: columns {[c[0] for c in columns]}, expected {names}")
    # A text column becomes a memo only where the source's widths (a value of a C(n) or
    # N(n) field has at most n characters) could make a row longer than a page holds.
    may_overflow = longest_row(fields, words) > 4060
    for (name, kind), word in zip(columns, words):
        want = SCHEMA_TYPES[word]
        if not kind.startswith(want) and not (word == "text" and may_overflow and kind.startswith("Memo")):
            raise AssertionError(f"{relative}: column {name} is {kind}, expected {want}")

    _, mdb_rows = export(database, table)
    nulls = null_values(path, info)
    rows = [[None if (r, i) in nulls else texts[i] for i in columns_taken] for r, texts in enumerate(info["rows"])]
    if len(mdb_rows) != len(rows) or report["rows_written"] != len(rows):
        raise AssertionError(f"{relative}: {len(mdb_rows)} rows exported, {report['rows_written']} written, "
                             f"{len(rows)} shown")
    source_rows = None
    if any(letter in "GP" for letter in letters):
        try:
            source_rows = read_dbf(path)
        except Exception:
            pass
    missing = 0
    wanted = []
    for r, (texts, got_row) in enumerate(zip(rows, mdb_rows)):
        wanted.append([])
        for f, (text, letter, word, got) in enumerate(zip(texts, letters, words, got_row)):
            source = "ANY"
            if letter in "GP" and source_rows is not None and r < len(source_rows):
                value = source_rows[r][columns_taken[f]]
                # A pointer of 0, which dbfread takes for "no memo", is no value.
                source = bytes(value) if isinstance(value, (bytes, bytearray)) else None if value is None else "ANY"
            want = None if text is None else expected(text, letter, word, fox, source)
            wanted[-1].append(want if got != NULL else None)
            if want == "REFUSED":
                missing += 1
                if got != NULL:
                    raise AssertionError(f"{relative} record {r} field {f} ({letter}): refused {text!r} gave {got!r}")
                continue
            if want is None:
                if got != NULL:
                    raise AssertionError(f"{relative} record {r} field {f} ({letter}): {text!r} gave {got!r}")
                continue
            if got == NULL and want != "ANY":
                missing += 1
                continue
            if not same(want, got):
                raise AssertionError(f"{relative} record {r} field {f} ({letter}, {word}): text {text!r} gave {got!r}")
    if missing != report["values_refused"]:
        raise AssertionError(f"{relative}: {missing} values missing, {report['values_refused']} reported refused")
    check_mdb_reader(database, table, mdb_rows, relative)
    check_copy(out, table, wanted, words, report, relative)
    shutil.rmtree(out)
    return f"{len(rows)} rows, {missing} refused"


if __name__ == "__main__":
    if shutil.which("mdb-export") is None:
        sys.exit(77)
    if not mdb_reader_installed():
        print("note: mdb-reader is not installed: the databases are read back by mdbtools alone")
    run_corpus(check_table)

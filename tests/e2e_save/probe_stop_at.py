"""A save stopped inside a record keeps the whole records before it, and only those.

For a dBASE and a Visual FoxPro table made here, dbfprobe saves each way twice: once
whole, once with --stop-at RECORD:FIELD, which drops the run flag as the Stop command
does when the writer is about to read that field of that record. The stopped save must
say it was stopped and that it wrote RECORD rows, and readers we did not write (dbfread
for the DBF outputs and the Access save's dBASE copy; mdbtools and mdb-reader for the
database) must read back exactly the first RECORD rows of the whole save.

usage: probe_stop_at.py DBFPROBE   (exits 77 when dbfread or mdbtools is absent)
"""
import csv
import io
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
try:
    import dbfread
    import dbfread_dbase4
    from mdb_reader import read_mdb
except ImportError:
    sys.exit(77)

RECORDS = 10
STOP_RECORD, STOP_FIELD = 4, 1
FIELDS = [("NAME", "C", 8, 0), ("QTY", "N", 6, 0), ("OK", "L", 1, 0)]


def table_bytes(version):
    """A small healthy table: header, descriptors, terminator (and the backlink area of
    Visual FoxPro), RECORDS records, end-of-file byte."""
    record_length = 1 + sum(f[2] for f in FIELDS)
    backlink = 263 if version == 0x30 else 0
    header_length = 32 + 32 * len(FIELDS) + 1 + backlink
    out = bytearray(struct.pack("<BBBBIHH", version, 124, 12, 13, RECORDS, header_length, record_length))
    out += bytes(20)
    offset = 1
    for name, letter, length, decimals in FIELDS:
        out += name.encode().ljust(11, b"\0") + letter.encode() + struct.pack("<I", offset)
        out += bytes([length, decimals]) + bytes(14)
        offset += length
    out += b"\r" + bytes(backlink)
    for r in range(RECORDS):
        out += b" " + f"name{r}".ljust(8).encode() + str(r * 7).rjust(6).encode() + (b"T" if r % 2 else b"F")
    return bytes(out + b"\x1a")


def save(probe, table, output_format, stop):
    folder = tempfile.mkdtemp(dir=os.path.dirname(table))
    args = [probe, "save", table, "--to", folder, "--as", output_format]
    if stop:
        args += ["--stop-at", f"{STOP_RECORD}:{STOP_FIELD}"]
    run = subprocess.run(args, capture_output=True, timeout=120)
    if run.returncode != 0:
        raise AssertionError(f"{args}: exit {run.returncode}: {run.stderr!r}")
    return folder, json.loads(run.stdout)


def dbf_rows(path):
    table = dbfread.DBF(path, encoding="cp1252", char_decode_errors="replace")
    return [list(row) for row in dbfread_dbase4.records(table)]


def mdb_rows(database, table):
    """The table's rows as mdb-export and as mdb-reader read them."""
    export = subprocess.run(["mdb-export", database, table], capture_output=True, check=True, text=True)
    rows = {"mdb-export": list(csv.reader(io.StringIO(export.stdout)))[1:]}
    read = read_mdb(database, [table])
    if read is not None:
        rows["mdb-reader"] = read["tables"][0]["rows"]
    return rows


def outputs(folder, output_format, title):
    """Every output of one save as {reader: rows}."""
    if output_format == "dbf":
        return {"dbfread": dbf_rows(os.path.join(folder, title + ".dbf"))}
    rows = mdb_rows(os.path.join(folder, title.upper() + ".MDB"), title)
    rows["dbfread (copy)"] = dbf_rows(os.path.join(folder, "EX" + title + ".dbf"))
    return rows


def check(probe, root, version, output_format):
    title = f"t{version:02x}"
    table = os.path.join(root, title + ".dbf")
    with open(table, "wb") as out:
        out.write(table_bytes(version))
    whole_folder, whole = save(probe, table, output_format, stop=False)
    stopped_folder, stopped = save(probe, table, output_format, stop=True)
    name = f"{title} as {output_format}"
    if whole.get("stopped") is not False or whole["rows_written"] != RECORDS:
        raise AssertionError(f"{name}: the whole save reported {whole}")
    if stopped.get("stopped") is not True or stopped["rows_written"] != STOP_RECORD:
        raise AssertionError(f"{name}: the stopped save reported {stopped}")
    if output_format == "mdb" and stopped["copy"]["rows_written"] != STOP_RECORD:
        raise AssertionError(f"{name}: the stopped save's copy reported {stopped['copy']}")
    expected = outputs(whole_folder, output_format, title)
    got = outputs(stopped_folder, output_format, title)
    for reader, rows in expected.items():
        if len(rows) != RECORDS:
            raise AssertionError(f"{name} [{reader}]: the whole save reads back {len(rows)} rows")
        if got[reader] != rows[:STOP_RECORD]:
            raise AssertionError(f"{name} [{reader}]: stopped save reads back {got[reader]}, "
                                 f"expected {rows[:STOP_RECORD]}")
    return sorted(expected)


def main():
    probe = sys.argv[1]
    if shutil.which("mdb-export") is None:
        return 77
    with tempfile.TemporaryDirectory() as root:
        for version in (0x03, 0x30):
            for output_format in ("dbf", "mdb"):
                readers = check(probe, root, version, output_format)
                print(f"0x{version:02x} as {output_format}: {STOP_RECORD} whole rows ({', '.join(readers)})")
    return 0


if __name__ == "__main__":
    sys.exit(main())

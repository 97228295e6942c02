"""Opens every table of the corpus with dbfprobe: none may crash, and for the healthy
ones the schema and the record count must match what dbfread reads from them.

usage: probe_schema_vs_dbfread.py DBFPROBE CORPUS_DIR   (exits 77 when the corpus is absent)
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

import codecs

import dbfread

# A byte that the code page leaves undefined reads as the character of the same value,
# as the application converts it.
codecs.register_error("same_value", lambda e: (chr(e.object[e.start]), e.start + 1))

# Healthy tables (relative to the corpus), as dbfread reads them.
HEALTHY = [
    "infused-dbf/dbase_03.dbf", "infused-dbf/dbase_03_cyrillic.dbf", "infused-dbf/dbase_30.dbf",
    "infused-dbf/dbase_31.dbf", "infused-dbf/dbase_32.dbf", "infused-dbf/dbase_83.dbf",
    "infused-dbf/dbase_8b.dbf", "infused-dbf/dbase_f5.dbf", "infused-dbf/mazovia.dbf",
    "DBFFile/vfp9_memo_bs1.dbf", "DBFFile/vfp_gb2312_memo.dbf",
    "DbfDataReader/INNAKLKVT20180904.dbf", "DbfDataReader/client.dbf",
    "NDbfReader/BigCzechData.dbf", "NDbfReader/ZeroSizeColumn.dbf",
    "dans-dbf-lib/FPROALL.DBF", "dans-dbf-lib/MEMEMPTY.DBF", "dans-dbf-lib/PNTRERR.DBF",
    "harbour-core/test.dbf", "harbour-core/words.dbf", "javadbf/testfile.dbf",
    "go-foxpro-dbf/dbase_03.dbf",
]

# Healthy as to the schema, but dbfread's record count is not the table's: it stops at a
# record whose deletion flag is a zero byte (mazovia), or reads a record more than the
# stored count (stations, whose stored record length is one byte short).
SCHEMA_ONLY = {"infused-dbf/mazovia.dbf": 2, "dbase-rs/stations_with_deleted.dbf": 6}

# Damaged tables: what the recovery must still find.
DAMAGED = {
    # stored count 15, the file holds 10 records
    "infused-dbf/dbase_8b_incorrect_record_count.dbf": {"record_count": 10, "stored_records": 15, "field_count": 6},
    # no terminator at all, and a zero byte in its place
    "javadbf/continents_no_header_record_terminator.dbf": {"record_count": 7, "field_count": 1, "header_length": 64},
    "javadbf/continents-null-header-record-terminator.dbf": {"record_count": 7, "field_count": 1, "header_length": 65},
}


def probe(dbfprobe, path):
    run = subprocess.run([dbfprobe, "show", path], capture_output=True, timeout=120)
    if run.returncode < 0:
        raise AssertionError(f"{path}: probe killed by signal {-run.returncode}")
    if run.returncode not in (0, 2):
        raise AssertionError(f"{path}: probe exit {run.returncode}: {run.stderr!r}")
    if run.returncode == 2:
        return None
    lines = run.stdout.decode("utf-8").splitlines()
    info = json.loads(lines[0])
    info["rows"] = [json.loads(line) for line in lines[1:]]
    return info


def dbfread_view(path):
    table = dbfread.DBF(path, encoding="cp1252", char_decode_errors="same_value",
                        ignore_missing_memofile=True, raw=True)
    fields = [(f.name, f.type, f.length, f.decimal_count) for f in table.fields]
    count = sum(1 for _ in table.records) + sum(1 for _ in table.deleted)
    return fields, count


def main():
    dbfprobe, corpus = sys.argv[1], sys.argv[2]
    if not os.path.isdir(corpus):
        print("corpus absent: skipped")
        return 77
    failures = []
    passed = 0

    def check(name, condition, message):
        nonlocal passed
        if condition:
            passed += 1
        else:
            failures.append(f"{name}: {message}")

    for root, _, files in os.walk(corpus):
        for file in sorted(files):
            if file.lower().endswith((".dbf", ".bin")):
                path = os.path.join(root, file)
                try:
                    probe(dbfprobe, path)
                    passed += 1
                except Exception as error:  # noqa: BLE001 - every failure is reported
                    failures.append(str(error))

    for name in HEALTHY + list(SCHEMA_ONLY):
        path = os.path.join(corpus, name)
        info = probe(dbfprobe, path)
        if info is None:
            failures.append(f"{name}: did not open")
            continue
        expected_fields, expected_count = dbfread_view(path)
        expected_count = SCHEMA_ONLY.get(name, expected_count)
        ours = [(f["name"], f["type"], f["length"], f["decimals"]) for f in info["fields"]]
        check(name, ours == expected_fields, f"fields {ours} != {expected_fields}")
        check(name, info["record_count"] == expected_count,
              f"record count {info['record_count']} != {expected_count}")
        check(name, len(info["rows"]) == expected_count, f"{len(info['rows'])} rows != {expected_count}")

    for name, expected in DAMAGED.items():
        info = probe(dbfprobe, os.path.join(corpus, name))
        if info is None:
            failures.append(f"{name}: did not open")
            continue
        for key, value in expected.items():
            check(name, info[key] == value, f"{key} {info[key]} != {value}")

    # The same tables with one stored number zeroed open with the same fields and rows.
    with tempfile.TemporaryDirectory() as scratch:
        for name in ["infused-dbf/dbase_83.dbf", "infused-dbf/dbase_30.dbf", "infused-dbf/dbase_f5.dbf",
                     "harbour-core/test.dbf", "javadbf/testfile.dbf"]:
            original = probe(dbfprobe, os.path.join(corpus, name))
            for offset, size in ((4, 4), (8, 2), (10, 2)):
                damaged = os.path.join(scratch, f"zeroed_{offset}.dbf")
                shutil.copyfile(os.path.join(corpus, name), damaged)
                stem = os.path.splitext(os.path.join(corpus, name))[0]
                for memo_extension in (".dbt", ".DBT", ".fpt", ".FPT"):
                    if os.path.exists(stem + memo_extension):
                        shutil.copyfile(stem + memo_extension,
                                        os.path.join(scratch, f"zeroed_{offset}{memo_extension.upper()}"))
                with open(damaged, "r+b") as table:
                    table.seek(offset)
                    table.write(bytes(size))
                info = probe(dbfprobe, damaged)
                label = f"{name} zeroed at {offset}"
                if info is None:
                    failures.append(f"{label}: did not open")
                    continue
                check(label, info["fields"] == original["fields"], "fields differ")
                check(label, info["record_count"] == original["record_count"],
                      f"record count {info['record_count']} != {original['record_count']}")
                check(label, info["rows"] == original["rows"], "rows differ")

    for failure in failures:
        print("FAIL", failure)
    print(f"{passed} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

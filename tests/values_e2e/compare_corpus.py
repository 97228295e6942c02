#!/usr/bin/python3
"""Runs `dbfprobe show` on every table of the corpus and checks the value texts.

Every table must be read without a crash or a hang. For the fields whose layout our
reader sees as python3-dbfread does, every character, numeric, logical, date, memo,
integer, double, currency and date-time value must be the value dbfread reads (dates
compared as dates, numbers as numbers), except that a value whose Visual FoxPro null bit
is set must be printed empty. Varchar and Varbinary values, which dbfread does not read,
must be the text of the bytes they keep: the whole field, or as many bytes as its last
byte says when their bit of the null flags is set. Exits 77 when the corpus or dbfread
is missing.
"""
import argparse
import codecs
import datetime
import decimal
import json
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
from null_flags import null_values, short_values  # noqa: E402

SKIP = 77

try:
    import dbfread
    from dbfread.field_parser import FieldParser
    from dbfread.memo import BinaryMemo
except ImportError:
    print('python3-dbfread is not installed: skipped')
    sys.exit(SKIP)

# The code page each table's text was written in: Windows code page for dbfprobe,
# codec for Python. Tables not named here are Windows-1252 (or plain ASCII).
CODE_PAGES = {
    'infused-dbf/dbase_03_cyrillic.dbf': (65001, 'utf-8'),
    'infused-dbf/dbase_f5.dbf': (850, 'cp850'),
    'NDbfReader/BigCzechData.dbf': (1250, 'cp1250'),
    'OpenMinigui/_Ru866.dbf': (866, 'cp866'),
    'OpenMinigui/zDefect.dbf': (866, 'cp866'),
    'DbfDataReader/INNAKLKVT20180904.dbf': (1251, 'cp1251'),
    'DBFFile/vfp_gb2312_memo.dbf': (936, 'gbk'),
}

FOXPRO_TYPES = set('CNFDLMIYBTVQ')   # compared for the FoxPro-family reader
DBASE_TYPES = set('CNFDLM')        # the dBASE-family reader gives other types as stored bytes


def same_value_errors(error):
    """A byte the codec does not define reads as the character of the same value."""
    return chr(error.object[error.start]), error.start + 1


codecs.register_error('samevalue', same_value_errors)


class Parser(FieldParser):
    """dbfread's parser, giving None for the values and types it refuses instead of failing."""

    def field_type_supported(self, field_type):
        return True

    def parse(self, field, data):
        try:
            return super().parse(field, data)
        except (ValueError, KeyError, IOError, OverflowError, struct.error):
            return None


# Tables read through a copy with some descriptor type letters changed: the descriptor
# reader replaces letters it does not know by 20-byte substitutes, which moves every
# later field; a letter of the same layout keeps the values of the other fields in place.
RELABELLED = {
    'php-xbase/vfp.dbf': {b'W': b'G'},   # blob pointer: 4 bytes, like a general field's
}


def relabelled_copy(path, changes, folder):
    """Copies the table and its memo file into folder with the type letters changed."""
    with open(path, 'rb') as infile:
        data = bytearray(infile.read())
    offset = 32
    while offset + 32 <= len(data) and data[offset] != 0x0D:
        letter = bytes(data[offset + 11:offset + 12])
        if letter in changes:
            data[offset + 11] = changes[letter][0]
        offset += 32
    copy = os.path.join(folder, os.path.basename(path))
    with open(copy, 'wb') as outfile:
        outfile.write(data)
    stem = os.path.splitext(path)[0]
    for memo in (stem + '.fpt', stem + '.FPT', stem + '.dbt', stem + '.DBT'):
        if os.path.exists(memo):
            shutil.copy(memo, os.path.join(folder, os.path.basename(memo)))
    return copy


def run_probe(probe, path, code_page):
    command = [probe, 'show', path]
    if code_page:
        command += ['--codepage', str(code_page)]
    return subprocess.run(command, capture_output=True, timeout=300)


def parse_date(text, foxpro):
    parts = text.split('/')
    if len(parts) != 3:
        return None
    try:
        first, second, year = (int(p) for p in parts)
        day, month = (first, second) if foxpro else (second, first)
        return datetime.date(year, month, day)
    except ValueError:
        return None


DATETIME = re.compile(r'^(\d+)/(\d+)/(-?\d+) +(\d+) : (\d+) : (\d+)  (AM|PM)$')


def parse_datetime(text):
    match = DATETIME.match(text)
    if not match:
        return None
    month, day, year, hour, minute, second = (int(g) for g in match.groups()[:6])
    hour = hour % 12 + (12 if match.group(7) == 'PM' else 0)
    try:
        return datetime.datetime(year, month, day, hour, minute, second)
    except ValueError:
        return None


def number(text):
    return float(text.strip().strip('*').replace(',', '.'))


def dbase4_memo(table, data):
    """Whether the memo that a dBASE memo field points to is a dBASE IV block (FF FF)."""
    try:
        block = int(data)
        with open(table.memofilename, 'rb') as memo:
            memo.seek(block * 512)
            return memo.read(2) == b'\xff\xff'
    except (ValueError, TypeError, OSError):
        return False


def agrees(ours, theirs, field, foxpro, codec, dbase4=False):
    """Whether our text gives the value dbfread read; None when there is nothing to compare."""
    kind = field.type
    if theirs is None:
        return None
    if kind == 'C':
        return ours.strip() == theirs.split('\0')[0].strip()
    if kind == 'N' or (kind == 'F' and not foxpro):
        return ours.strip() != '' and number(ours) == float(theirs)
    if kind == 'F':
        return ours != '' and abs(float(ours) - theirs) <= 0.5 * 10 ** -field.decimal_count * (1 + 1e-9)
    if kind == 'D':
        return parse_date(ours, foxpro) == theirs
    if kind == 'L':
        expected = {True: 'TtYy', False: 'FfNn'}[theirs]
        return ours in list(expected)
    if kind == 'I':
        return int(ours) == theirs
    if kind == 'Y':
        if field.decimal_count != 4:
            return None
        return decimal.Decimal(ours) == theirs
    if kind == 'B':
        value = float(ours)
        return value == theirs or (math.isnan(value) and math.isnan(theirs))
    if kind == 'T':
        return parse_datetime(ours) == theirs.replace(microsecond=0)
    if kind == 'M':
        if isinstance(theirs, BinaryMemo):
            theirs = bytes(theirs).split(b'\0')[0].decode(codec, 'samevalue')
        theirs = theirs.split('\0')[0]
        if ours == theirs:
            return True
        if dbase4:
            # dbfread reads a dBASE IV memo's stored length from after the 8-byte block
            # header, although that length counts the header: 8 bytes too many.
            return theirs.startswith(ours) and len(theirs) - len(ours) <= 8
        # dbfread ends a dBASE III memo at its first 0x1A and a dBASE IV memo at 0x1F;
        # the end marks of these files are two 0x1A bytes and the stored length.
        rest = ours[len(theirs):]
        return ours.startswith(theirs) and rest[:1] in ('\x1a', '\x1f')
    return None


def kept_bytes_text(data, kind, codec):
    """A Varchar's text up to its first zero byte, or a Varbinary's byte values joined."""
    if kind == 'Q':
        return ''.join(str(b) for b in data)
    return data.split(b'\0')[0].decode(codec, 'samevalue')


def records_of(table, count):
    """The raw bytes of each field of the first `count` records, deleted ones included."""
    with open(table.filename, 'rb') as infile:
        infile.seek(table.header.headerlen)
        for _ in range(count):
            record = infile.read(table.header.recordlen)
            if len(record) < table.header.recordlen:
                return
            position = 1
            values = []
            for field in table.fields:
                values.append(record[position:position + field.length])
                position += field.length
            yield values


def compare_table(path, lines, codec, problems, counts):
    """Compares one table's printed values with dbfread's. Returns what was compared."""
    info = json.loads(lines[0])
    rows = [json.loads(line) for line in lines[1:]]
    try:
        table = dbfread.DBF(path, encoding=codec, char_decode_errors='samevalue', ignore_missing_memofile=True,
                            load=False, parserclass=Parser)
    except Exception as error:  # a table dbfread cannot read has nothing to compare with
        return 'not compared: dbfread cannot read it ({})'.format(error)
    if info['header_length'] != table.header.headerlen or info['record_length'] != table.header.recordlen:
        return 'not compared: the geometry differs (ours {}/{}, dbfread {}/{})'.format(
            info['header_length'], info['record_length'], table.header.headerlen, table.header.recordlen)
    foxpro = info['reader'] == 'dbfFoxPro'
    compared_types = FOXPRO_TYPES if foxpro else DBASE_TYPES
    # Fields are compared up to the first one whose layout differs.
    usable = 0
    for ours, theirs in zip(info['fields'], table.fields):
        if ours['type'] != theirs.type or ours['length'] != theirs.length:
            break
        usable += 1
    memofile = table._open_memofile()
    parser = Parser(table, memofile)
    nulls = null_values(path, dict(info, rows=rows))
    shorts = short_values(path, dict(info, rows=rows))
    compared = 0
    for index, raw in enumerate(records_of(table, len(rows))):
        for column in range(usable):
            field = table.fields[column]
            if field.type not in compared_types:
                continue
            ours = rows[index][column]
            if (index, column) in nulls:
                theirs = 'NULL (empty)'
                verdict = ours == ''
            elif field.type in 'VQ':
                kept = raw[column][:shorts.get((index, column), field.length)]
                theirs = kept_bytes_text(kept, field.type, codec)
                verdict = ours == theirs
            else:
                theirs = parser.parse(field, raw[column])
                try:
                    dbase4 = field.type == 'M' and not foxpro and dbase4_memo(table, raw[column])
                    verdict = agrees(ours, theirs, field, foxpro, codec, dbase4)
                except (ValueError, decimal.InvalidOperation):
                    verdict = False
            if verdict is None:
                continue
            compared += 1
            counts[field.type] = counts.get(field.type, 0) + 1
            if not verdict:
                problems.append('{} record {} field {} ({}): ours {!r}, dbfread {!r}'.format(
                    path, index, field.name, field.type, ours[:200], str(theirs)[:200]))
    return 'compared {} values in {} of {} fields'.format(compared, usable, len(table.fields))


def main():
    arguments = argparse.ArgumentParser()
    arguments.add_argument('--probe', required=True)
    arguments.add_argument('--corpus', required=True)
    options = arguments.parse_args()
    if not os.path.isdir(options.corpus):
        print('no corpus at {}: skipped'.format(options.corpus))
        return SKIP

    problems = []
    counts = {}
    scratch = tempfile.TemporaryDirectory()
    for folder, _, files in sorted(os.walk(options.corpus)):
        for name in sorted(files):
            if not name.lower().endswith(('.dbf', '.bin')):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, options.corpus)
            code_page, codec = CODE_PAGES.get(relative, (1252, 'cp1252'))
            try:
                result = run_probe(options.probe, path, code_page)
            except subprocess.TimeoutExpired:
                problems.append('{}: dbfprobe did not finish'.format(relative))
                continue
            if result.returncode not in (0, 2):
                problems.append('{}: dbfprobe ended with {} {}'.format(
                    relative, result.returncode, result.stderr.decode(errors='replace')[-500:]))
                continue
            if result.returncode == 2:
                print('{}: not opened ({})'.format(relative, result.stderr.decode(errors='replace').strip()))
                continue
            lines = result.stdout.decode('utf-8').splitlines()
            print('{}: {}'.format(relative, compare_table(path, lines, codec, problems, counts)))
            if relative in RELABELLED:
                copy = relabelled_copy(path, RELABELLED[relative], scratch.name)
                result = run_probe(options.probe, copy, code_page)
                lines = result.stdout.decode('utf-8').splitlines()
                print('{} (relabelled copy): {}'.format(relative, compare_table(copy, lines, codec, problems, counts)))

    print('values compared by type: {}'.format(dict(sorted(counts.items()))))
    missing = [kind for kind in 'CNLDMIBYTVQ' if not counts.get(kind)]
    if missing:
        problems.append('no values of the types {} were compared'.format(''.join(missing)))
    for problem in problems[:200]:
        print('MISMATCH ' + problem)
    if problems:
        print('{} problems'.format(len(problems)))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())

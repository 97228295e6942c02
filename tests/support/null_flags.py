"""Visual FoxPro null flags as the tests read them from a table's bytes, apart from the
application's own reading: which fields the outputs take, which values are null and which
Varchar and Varbinary values are shorter than their field.
`info` is the first line of `dbfprobe show` (its "rows" the records printed after it)."""


def is_null_flags(info, field):
    """Whether the field is Visual FoxPro's null flags, which no output takes: a system
    field (flag 0x01) of type '0' in a table of the FoxPro family. A '0' anywhere else is
    a damaged type byte, a column like any other."""
    return info["reader"] == "dbfFoxPro" and field["type"] == "0" and field["flags"] & 0x01 != 0


def output_fields(info):
    """Indices of the fields the outputs take as columns."""
    return [i for i, f in enumerate(info["fields"][: info["field_count"]]) if not is_null_flags(info, f)]


def _set_bits(path, info, wanted):
    """(record, field) of the bits that are set among those wanted(field) names: bits in
    field order, a Varchar or Varbinary field first taking one for a value shorter than
    the field, then every field with flag 0x02 its null bit. Also the records' bytes and
    each field's offset in a record."""
    fields = info["fields"][: info["field_count"]]
    if not any(is_null_flags(info, f) for f in fields):
        return set(), b"", []
    with open(path, "rb") as table:
        data = table.read()
    bits, bit, offsets, offset = {}, 0, [], 1
    for i, field in enumerate(fields):
        offsets.append(offset)
        offset += field["length"]
        if is_null_flags(info, field):
            flags_field = i
            continue
        short_bit = None
        if field["type"] in "VQ":
            short_bit, bit = bit, bit + 1
        null_bit = None
        if field["flags"] & 0x02:
            null_bit, bit = bit, bit + 1
        chosen = wanted(short_bit, null_bit)
        if chosen is not None:
            bits[i] = chosen
    found = set()
    for r in range(len(info["rows"])):
        start = info["header_length"] + r * info["record_length"] + offsets[flags_field]
        flags = data[start: start + fields[flags_field]["length"]]
        for f, b in bits.items():
            if b // 8 < len(flags) and flags[b // 8] >> (b % 8) & 1:
                found.add((r, f))
    return found, data, offsets


def null_values(path, info):
    """(record, field) of the values that a Visual FoxPro table's null flags mark null."""
    return _set_bits(path, info, lambda short_bit, null_bit: null_bit)[0]


def short_values(path, info):
    """{(record, field): length} of the Varchar and Varbinary values that a Visual FoxPro
    table's null flags mark shorter than their field: the field's last byte, when it is
    below the field's length."""
    marked, data, offsets = _set_bits(path, info, lambda short_bit, null_bit: short_bit)
    lengths = {}
    for r, f in marked:
        field = info["fields"][f]
        end = info["header_length"] + r * info["record_length"] + offsets[f] + field["length"]
        if data[end - 1] < field["length"]:
            lengths[(r, f)] = data[end - 1]
    return lengths

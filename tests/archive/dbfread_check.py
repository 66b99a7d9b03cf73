"""Reads the tables that sample_tables writes with dbfread and compares every
field with what was saved, worked out here on its own."""
import datetime
import subprocess
import sys

import dbfread

writer, folder = sys.argv[1], sys.argv[2]
subprocess.run([writer, folder], check=True)


def file_name(serial):
    return "D" + serial[:7] + "." + serial[7:]


def record(serial, model, date, customer):
    return {"SERIAL": serial, "MODEL": model, "FILENAME": file_name(serial), "DATEPGM": date,
            "CUSTOMER": customer.rstrip(" ")}


printable = bytes(c for c in range(0x20, 0xFF) if c != 0x7F).decode("cp437")
expected = {
    "EMPTY": [],
    "ONE": [record("2731234567", "H01KJH7AA3DK", datetime.date(2025, 2, 28), "NEW OWNER")],
    "MANY": [record("27300000%02d" % n, "MODEL %d" % n, datetime.date(2024, 1 + n % 12, 1 + n % 28),
                    "CUSTOMER %d" % n) for n in range(41)],
    "CHARS": [record("27399999%02d" % n, "M", datetime.date(1999, 12, 31), printable[at:at + 15])
              for n, at in enumerate(range(0, len(printable), 15))],
}

failures = 0
for table, records in expected.items():
    path = "%s/%s/ORVK20M.DBF" % (folder, table)
    read = dbfread.DBF(path, encoding="cp437", char_decode_errors="strict")
    if read.field_names != ["SERIAL", "MODEL", "FILENAME", "DATEPGM", "CUSTOMER"]:
        print("%s: fields %s" % (table, read.field_names))
        failures += 1
    got = [dict(r) for r in read]
    if len(read.deleted) != 0 or len(got) != len(records):
        print("%s: %d records, %d deleted, %d expected" % (table, len(got), len(read.deleted), len(records)))
        failures += 1
    for n, (have, want) in enumerate(zip(got, records)):
        if have != want:
            print("%s record %d:\n  read     %r\n  expected %r" % (table, n, have, want))
            failures += 1
sys.exit(1 if failures else 0)

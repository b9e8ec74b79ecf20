#!/usr/bin/python3
"""Writes the password-protected workbooks the import must recognise (see README.md).

locked.xls: the template saved by LibreOffice Calc with an opening password,
driven headless through python3-uno.
locked.xlsx: the container of an .xlsx with an opening password, as Excel and
WPS write it: a compound document holding the streams EncryptionInfo and
EncryptedPackage. LibreOffice 7.4 cannot save one, so this script lays the
container out itself; the streams hold filler, since the import only has to
recognise such a file, not decrypt it.
"""
import pathlib
import struct
import subprocess
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
TEMPLATE = HERE.parent.parent.parent / "examples" / "teaching-tasks-template.xlsx"

END, FREE, FAT_SECTOR, NO_ENTRY = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD, 0xFFFFFFFF


def directory_entry(name, kind, child=NO_ENTRY, right=NO_ENTRY, start=END, size=0):
    encoded = (name + "\0").encode("utf-16-le") if name else b""
    return (encoded.ljust(64, b"\0") + struct.pack("<HBB", len(encoded), kind, 1)
            + struct.pack("<III", NO_ENTRY, right, child) + b"\0" * 36 + struct.pack("<IQ", start, size))


def encrypted_container():
    stream = 4096  # at the mini-stream cutoff, so both streams take whole 512-byte sectors
    per = stream // 512
    fat = [FAT_SECTOR, END]  # sector 0: the FAT, sector 1: the directory
    for first in (2, 2 + per):
        fat += [first + i + 1 for i in range(per - 1)] + [END]
    fat += [FREE] * (128 - len(fat))
    header = (b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\0" * 16
              + struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + b"\0" * 6
              + struct.pack("<IIIIIIIII", 0, 1, 1, 0, 4096, END, 0, END, 0)
              + struct.pack("<I", 0) + struct.pack("<I", FREE) * 108)
    directory = (directory_entry("Root Entry", 5, child=1)
                 + directory_entry("EncryptionInfo", 2, right=2, start=2, size=stream)
                 + directory_entry("EncryptedPackage", 2, start=2 + per, size=stream)
                 + directory_entry("", 0))
    return (header + struct.pack("<128I", *fat) + directory
            + b"\x04\x00\x04\x00\x40\x00\x00\x00".ljust(stream, b"\0") + bytes(range(256)) * (stream // 256))


def locked_xls(target):
    import uno
    from com.sun.star.beans import PropertyValue

    def prop(name, value):
        p = PropertyValue()
        p.Name, p.Value = name, value
        return p

    with tempfile.TemporaryDirectory() as profile:
        office = subprocess.Popen(["soffice", f"-env:UserInstallation=file://{profile}", "--headless",
                                   "--invisible", "--accept=pipe,name=lockedfixtures;urp;"])
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        for _ in range(200):
            try:
                context = resolver.resolve("uno:pipe,name=lockedfixtures;urp;StarOffice.ComponentContext")
                break
            except Exception:
                time.sleep(0.2)
        desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
        book = desktop.loadComponentFromURL(uno.systemPathToFileUrl(str(TEMPLATE)), "_blank", 0,
                                            (prop("Hidden", True),))
        book.storeToURL(uno.systemPathToFileUrl(str(target)),
                        (prop("FilterName", "MS Excel 97"), prop("Password", "abc")))
        book.close(True)
        try:
            desktop.terminate()
        except Exception:
            pass
        office.wait(timeout=60)


if __name__ == "__main__":
    (HERE / "locked.xlsx").write_bytes(encrypted_container())
    locked_xls(HERE / "locked.xls")

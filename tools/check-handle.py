#!/usr/bin/env python3
"""Lists every call that names a file to the system by its path in the modules below the documents folder's
handle. There, a file is reached with the `*at` calls from the held folder's handle (or, for a library that
opens files itself, by a path through the handle), so that a folder put in the documents folder's place is
never read nor written. A line that must use a path (the folder itself, the way to it, a path through the
handle, a second start that holds no folder) says so with a comment that begins `by path:`, on it or on one of
the two lines before. Exits 1 when anything is listed."""

import pathlib
import re
import sys

# The modules that reach the documents folder, below src/.
BELOW_THE_HANDLE = [
    "engine/io/DocumentsFolder.cpp",
    "engine/io/FileSystem.cpp",
    "engine/desktop/DirectoryLock.cpp",
    "engine/desktop/ErrorLog.cpp",
    "engine/desktop/LinkChannel.cpp",
    "qzkivolibrary/storage/StoreDatabase.cpp",
    "qzkivolibrary/storage/DamagedCopies.cpp",
    "qzkivolibrary/storage/sql/QZDB.cpp",
    "qzkivolibrary/storage/sql/SqlConnection.cpp",
]
SYSTEM = r"(?:open|creat|stat|lstat|access|mkdir|mknod|mkfifo|unlink|rmdir|rename|link|symlink|readlink|chmod|chown|" \
         r"truncate|opendir|realpath|utime|utimes|bind|connect)"
FILESYSTEM = r"(?:exists|status|symlink_status|create_directory|create_directories|create_symlink|" \
             r"create_directory_symlink|create_hard_link|remove|remove_all|rename|canonical|weakly_canonical|" \
             r"file_size|directory_iterator|recursive_directory_iterator|is_regular_file|is_directory|" \
             r"is_symlink|is_empty|copy|copy_file|permissions|last_write_time|read_symlink|resize_file|equivalent)"
PATH_CALL = re.compile(
    rf"(?<![\w.>])(?:::{SYSTEM}\s*\(|std::(?:rename|remove|fopen)\s*\(|\bfopen\s*\(|"
    rf"(?:std::filesystem|fs)::{FILESYSTEM}\s*\(|std::[io]?fstream\b)")
ALLOWED = re.compile(r"//.*\bby path:")


def main():
    src = pathlib.Path(__file__).resolve().parent.parent / "src"
    faults = []
    for name in BELOW_THE_HANDLE:
        file = src / name
        if not file.exists():
            faults.append(f"{name}: listed below the handle, but there is no such file")
            continue
        lines = file.read_text(encoding="utf-8").splitlines()
        for number, line in enumerate(lines, 1):
            code = line.split("//", 1)[0]
            before = "\n".join(lines[max(0, number - 3):number - 1])
            if PATH_CALL.search(code) and not ALLOWED.search(line) and not ALLOWED.search(before):
                faults.append(f"{name}:{number}: names a file by its path: {line.strip()}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

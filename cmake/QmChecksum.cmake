# Writes the SHA-256 of a compiled translation file beside it (QM.sha256): the program loads
# only a catalogue that still matches what the build made.
# Usage: cmake -DQM=<file.qm> -P QmChecksum.cmake
file(SHA256 "${QM}" hash)
file(WRITE "${QM}.sha256" "${hash}\n")

#!/usr/bin/env python3
"""Drains the sound server's pipe sink and logs what was heard.

The sink writes signed 16-bit mono samples at 44.1 kHz, silence included, in
real time. Every sound (a run of blocks that are not silent, ended by 50 ms of
silence) becomes one line: its start as Unix time, its length in seconds and
its peak sample.
Usage: sink_reader.py FIFO LOG
"""
import array
import sys
import time

RATE = 44100
BLOCK = 441  # 10 ms
SILENT = 64  # below this the sink's output is silence
GAP_BLOCKS = 5


def main():
    fifo, log_path = sys.argv[1], sys.argv[2]
    with open(fifo, "rb", buffering=0) as pipe, open(log_path, "a", buffering=1) as log:
        pending = b""
        start = None
        blocks = 0
        quiet = 0
        peak = 0
        while True:
            chunk = pipe.read(BLOCK * 2 - len(pending))
            if not chunk:
                break
            pending += chunk
            if len(pending) < BLOCK * 2:
                continue
            samples = array.array("h", pending)
            pending = b""
            loudest = max(max(samples), -min(samples))
            if loudest >= SILENT:
                if start is None:
                    # The block has just been written: it began 10 ms ago.
                    start = time.time() - BLOCK / RATE
                    blocks = 0
                    peak = 0
                blocks += 1 + quiet
                quiet = 0
                peak = max(peak, loudest)
            elif start is not None:
                quiet += 1
                if quiet >= GAP_BLOCKS:
                    log.write(f"{start:.3f} {blocks * BLOCK / RATE:.2f} {peak}\n")
                    start = None
                    quiet = 0


if __name__ == "__main__":
    main()

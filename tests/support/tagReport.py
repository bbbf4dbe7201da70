#!/usr/bin/env python3
"""Prints what two readers nobody here wrote find in an MP3 file's tags:
ffprobe (libavformat) and mutagen, one finding a line, for the tests to
compare. Exits 1 when either reader fails to read the file."""
import json
import subprocess
import sys

from mutagen.id3 import ID3


def ffprobe_lines(path):
    run = subprocess.run(
        ["ffprobe", "-v", "error", "-show_format", "-show_chapters", "-of", "json", path],
        capture_output=True, text=True, check=True)
    found = json.loads(run.stdout)
    tags = found.get("format", {}).get("tags", {})
    for key in ("title", "date", "comment", "encoder"):
        if key in tags:
            yield f"ffprobe {key}={tags[key]}"
    for chapter in found.get("chapters", []):
        title = chapter.get("tags", {}).get("title", "")
        yield f"ffprobe chapter {chapter['start_time']} {chapter['end_time']} {title}"
    if run.stderr.strip():
        yield f"ffprobe error {run.stderr.strip()}"


def mutagen_lines(path):
    tag = ID3(path)
    yield f"mutagen version=2.{tag.version[1]}"
    for frame_id in ("TIT2", "TDRC", "TSSE"):
        if frame_id in tag:
            yield f"mutagen {frame_id}={tag[frame_id].text[0]}"
    for comment in tag.getall("COMM"):
        yield f"mutagen COMM {comment.lang}={comment.text[0]}"
    for chapter in tag.getall("CHAP"):
        title = chapter.sub_frames["TIT2"].text[0] if "TIT2" in chapter.sub_frames else ""
        yield f"mutagen CHAP {chapter.element_id} {chapter.start_time} {chapter.end_time} {title}"
    for toc in tag.getall("CTOC"):
        flags = int(toc.flags)
        yield (f"mutagen CTOC {toc.element_id} toplevel={flags & 2 and 1} ordered={flags & 1}"
               f" children={','.join(toc.child_element_ids)}")


def main():
    path = sys.argv[1]
    try:
        for line in list(ffprobe_lines(path)) + list(mutagen_lines(path)):
            print(line)
    except Exception as failure:  # any reader's failure is the finding
        print(f"failed {failure}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

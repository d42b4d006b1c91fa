"""Runs taffyton-bake, the half of the baker that handles pixels."""
import json
import subprocess


class BakeError(Exception):
    """A fault in the art or in the machine's set-up, which its message explains without a traceback."""


class Rasteriser:
    def __init__(self, program):
        self.program = program

    def run(self, kind, **job):
        """Does one job of main.cpp and returns its answer."""
        done = subprocess.run([self.program], input=json.dumps({"kind": kind} | job, default=str),
                              capture_output=True, text=True, check=False)
        if done.returncode:
            raise BakeError(done.stderr.strip() or f"{self.program} ended with status {done.returncode}")
        return json.loads(done.stdout)

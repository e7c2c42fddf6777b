#!/usr/bin/env python3
# doc_commands.py: runs the commands README.md and docs/headless.md show (every `ankh-runner ...`
# and `ankh-save ...` in backticks or in a code block), with FILE, DIR and file.json standing for
# files of the test's own, and checks their exit status and the shape of what they print: the
# headless summary and the measuring mode's line hold exactly the fields the docs' tables list,
# `ankh-save show` prints the record's nine members. Commands with placeholders the docs leave
# open ([...], N, S, WxH) are usage lines, not run. Long runs keep their length; a command
# without --seconds gets 5, so the test stays short.
# Usage: tests/docs/doc_commands.py REPO_ROOT ANKH_RUNNER ANKH_SAVE
# Depends on: python3's standard library; xvfb-run for the commands that need a screen.
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

root, runner, save = sys.argv[1:4]
failures = []


def read(name):
    with open(os.path.join(root, name), encoding='utf-8') as f:
        return f.read()


def table_fields(text, after):
    """The first column of the first table after the line holding `after`, split at commas."""
    lines = text[text.index(after):].splitlines()
    start = next(i for i, line in enumerate(lines) if line.lstrip().startswith('| field'))
    fields = []
    for line in lines[start + 2:]:
        if not line.lstrip().startswith('|'):
            break
        fields += [f.strip() for f in line.strip().strip('|').split('|')[0].split(',')]
    return fields


headless = read('docs/headless.md')
summary_fields = table_fields(headless, 'prints one line')
measure_fields = table_fields(headless, '--measure-view [--seconds N]')

commands = []
for name in ('README.md', 'docs/headless.md'):
    text = read(name)
    spans = re.findall(r'```[^\n]*\n(.*?)```', text, re.S) + re.findall(r'(?<!`)`([^`\n]+(?:\n[^`\n]+)?)`(?!`)', text)
    for span in spans:
        command = ' '.join(span.split())
        if re.match(r'^(xvfb-run -a )?(build/src/app/)?ankh-(runner|save) -', command) or \
                re.match(r'^(build/src/app/)?ankh-save (show|write) ', command):
            commands.append((name, command))

# What `ankh-save show` prints beside playerScoreBits (docs/save-file.md).
RECORD_MEMBERS = {'isGameStartedFromFirstTime', 'isGameStartedFromMenu', 'players', 'dances', 'selectedPlayers',
                  'coinScore', 'ankhKey', 'selectedDances', 'playerScore'}
placeholders = re.compile(r'[\[|]|\b(N|S|SCENE|WxH|SKILL)\b|\.\.\.')
ran = 0
with tempfile.TemporaryDirectory(prefix='ankh-doc-commands-') as tmp:
    data = os.path.join(tmp, 'data')
    os.mkdir(data)
    # A save to show, and JSON to write: what the game itself makes.
    subprocess.run([runner, '--headless', '--seconds', '1', '--data-dir', data], check=True, capture_output=True)
    save_file = os.path.join(data, 'DataManagement.data')
    with open(os.path.join(tmp, 'file.json'), 'w') as f:
        f.write(subprocess.run([save, 'show', save_file], check=True, capture_output=True, text=True).stdout)
    for source, command in commands:
        if placeholders.search(command):
            continue
        words = shlex.split(command.replace(' < file.json', ''))
        if words[0] == 'xvfb-run' and not shutil.which('xvfb-run'):
            continue
        words = [runner if w.endswith('ankh-runner') else save if w.endswith('ankh-save') else w for w in words]
        words = [save_file if w == 'FILE' else os.path.join(tmp, w) if w.endswith('.png') else data if w == 'DIR'
                 else w for w in words]
        if 'ankh-runner' in words[-1] or runner in words:
            if '--seconds' not in words and '--help' not in words and '--version' not in words:
                words += ['--seconds', '5']
        stdin = open(os.path.join(tmp, 'file.json')) if '< file.json' in command else subprocess.DEVNULL
        env = dict(os.environ)
        if words[0] == 'xvfb-run':
            # Under the sanitizer build: the system's GL driver is loaded and unloaded by its
            # library, and what it keeps cannot be told from a leak of ours (the screenshot
            # tests stay out of that build for the same reason).
            env['ASAN_OPTIONS'] = env.get('ASAN_OPTIONS', '') + ':detect_leaks=0'
        result = subprocess.run(words, stdin=stdin, capture_output=True, text=True, timeout=120, env=env)
        ran += 1
        where = f'{source}: {command}'
        if result.returncode != 0:
            failures.append(f'{where}: exit {result.returncode}: {result.stderr.strip()[:300]}')
            continue
        out = result.stdout.strip()
        try:
            if '--measure-view' in words:
                keys = list(json.loads(out).keys())
                if keys != measure_fields:
                    failures.append(f'{where}: fields {keys}, the docs list {measure_fields}')
            elif '--headless' in words or '--replay' in words:
                keys = list(json.loads(out.splitlines()[-1]).keys())
                if keys != summary_fields:
                    failures.append(f'{where}: fields {keys}, the docs list {summary_fields}')
            elif words[1] == 'show':
                missing = RECORD_MEMBERS - set(json.loads(out))
                if missing:
                    failures.append(f'{where}: without {sorted(missing)}')
            elif '--screenshot' in words:
                png = next(w for w in words if w.endswith('.png'))
                if not os.path.getsize(png):
                    failures.append(f'{where}: no picture')
        except (ValueError, StopIteration) as error:
            failures.append(f'{where}: not the documented output ({error}): {out[:200]}')

# The docs show at least the headless autopilot, the measuring mode and both save commands.
if ran < 4:
    failures.append(f'only {ran} commands found to run in the docs')
for failure in failures:
    print('FAILED:', failure)
print(f'doc commands: {ran} run, {len(failures)} failed')
sys.exit(1 if failures else 0)

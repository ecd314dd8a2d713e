"""A process namespace of the test's own for a program it starts: there the
program's /proc holds only its own processes, so a program that refuses to
run beside another of its name and user (Orca) never meets the user's own.

The first way the system allows, of two:
- With root's rights: new process and mount namespaces, and there a /proc
  of the new process namespace. unshare's own --mount-proc first makes every
  mount private from /, which fails in a chroot, where / is no mount point
  ("cannot change root filesystem propagation"); so only /proc is made
  private, in the new mount namespace alone, before the new /proc goes over
  it: the machine's own /proc is never touched.
- As a normal user, through a user namespace that maps the user to the same
  user: processes keep their user id, which D-Bus checks on its sockets and
  Orca looks others up by. The kernel allows it neither in a chroot nor
  where unprivileged user namespaces are turned off.

Neither makes a network namespace nor changes the files a program sees:
the X server's sockets (abstract and under /tmp), the private buses and the
test's speech server stay within reach.
"""

import functools
import subprocess

PROBE_SECONDS = 5

_WITH_ROOTS_RIGHTS = [
    "unshare", "--pid", "--fork", "--kill-child", "--mount", "--propagation", "unchanged",
    "sh", "-c", 'mount --make-rprivate /proc && mount -t proc proc /proc && exec "$@"', "own-proc"]
_THROUGH_USER_NAMESPACE = [
    "unshare", "--user", "--map-current-user", "--pid", "--fork", "--kill-child", "--mount-proc"]
_WAYS = (("with root's rights", _WITH_ROOTS_RIGHTS), ("through a user namespace", _THROUGH_USER_NAMESPACE))


@functools.cache
def _first_allowed_way():
    """(the prefix that runs a command in a namespace of its own, None), or
    (None, why no way is allowed)."""
    refusals = []
    for name, prefix in _WAYS:
        try:
            tried = subprocess.run([*prefix, "true"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE, text=True, timeout=PROBE_SECONDS, check=False)
        except (OSError, subprocess.TimeoutExpired) as error:
            refusals.append(f"{name}: {error}")
            continue
        if tried.returncode == 0:
            return prefix, None
        said = " ".join(tried.stderr.split()) or f"status {tried.returncode}"
        refusals.append(f"{name}: {said}")
    return None, ("no process namespace of its own is allowed here (" + "; ".join(refusals) + "): "
                  "without root's rights, the kernel gives no user namespace inside a chroot, "
                  "nor where unprivileged user namespaces are turned off")


def unavailable_reason():
    """Why no command can have a process namespace of its own, or None."""
    return _first_allowed_way()[1]


def in_own_namespace(command):
    """command in a process namespace of its own, or None where none is allowed."""
    prefix, _ = _first_allowed_way()
    return None if prefix is None else [*prefix, *command]

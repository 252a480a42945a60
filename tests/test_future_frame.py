"""The callback frame and trampolines: dispatch to overrides, printed exceptions, threads, library text."""
import threading

import pytest

import qxfuture
from qxtest import drain, error_record, filled
from records import future as F

ORDER = "IFutureEvent::OnRtnOrder"


class OrderOnly(qxfuture.FutureApi):
    """Overrides one hook; records what it sees."""

    def __init__(self):
        super().__init__()
        self.seen = []
        self.done = threading.Event()

    def onRtnOrder(self, data, error, reqid, last):
        self.seen.append((data, error, reqid, last, threading.get_ident()))
        self.done.set()


@pytest.fixture
def quiet(td):
    """The stand-in delivers only the callbacks a test fires."""
    td.set_answers(False)
    return td


def make(cls):
    api = cls()
    api.createFutureApi(False)
    return api


def test_only_overridden_hooks_reach_python(quiet):
    api = make(OrderOnly)
    rec, expected = filled(F.CFutureRtnOrderField, seed=3)
    quiet.fire("IFutureEvent::OnRtnTrade", filled(F.CFutureRspTradeField)[0])
    quiet.fire("IFutureEvent::OnRtnPosition", rec)
    quiet.fire(ORDER, rec, error_record(F.CFutureRspInfoField, 7, b"seven"), reqid=-4, last=False)
    quiet.wait_idle()
    assert [s[:4] for s in api.seen] == [(expected, {"ErrorID": 7, "ErrorMsg": "seven"}, -4, False)]
    assert api.seen[0][4] != threading.get_ident()  # delivered on the library's thread
    api.exit()


def test_plain_instance_runs_the_frame_without_python(quiet):
    api = make(qxfuture.FutureApi)
    quiet.fire(ORDER, filled(F.CFutureRtnOrderField)[0])
    quiet.fire("IFutureEvent::OnRspNeedVerify", reqid=1, last=False)
    quiet.wait_idle()
    api.exit()


def test_super_call_does_nothing_and_does_not_recurse(quiet):
    class Super(OrderOnly):
        def onRtnOrder(self, data, error, reqid, last):
            super().onRtnOrder(data, error, reqid, last)
            qxfuture.FutureApi.onRtnOrder(self, data, error, reqid, last)

    api = make(Super)
    quiet.fire(ORDER, None, None, reqid=9)
    quiet.wait_idle()
    assert [s[:4] for s in api.seen] == [({}, {}, 9, True)]
    api.exit()


def test_override_result_is_ignored(quiet):
    class Returns(OrderOnly):
        def onRtnOrder(self, *args):
            super().onRtnOrder(*args)
            return object()

    api = make(Returns)
    quiet.fire(ORDER, None)
    quiet.wait_idle()
    assert len(api.seen) == 1
    api.exit()


def raising(exc):
    class Raises(OrderOnly):
        def onRtnOrder(self, data, error, reqid, last):
            super().onRtnOrder(data, error, reqid, last)
            raise exc

    return Raises


def trace_line(fn):
    code = fn.__code__
    return f"  {code.co_filename}({code.co_firstlineno + 2}): onRtnOrder"


@pytest.mark.parametrize("exc, head", [
    (ValueError("bad value"), "ValueError: bad value"),
    (KeyboardInterrupt(), "KeyboardInterrupt: <EMPTY MESSAGE>"),  # the binding layer's text for no message
    (SystemExit(3), "SystemExit: 3"),
])
def test_exception_in_override_is_printed_and_delivery_goes_on(quiet, capfd, exc, head):
    cls = raising(exc)
    api = make(cls)
    quiet.fire(ORDER, None, reqid=1)
    quiet.fire(ORDER, None, reqid=2)
    quiet.wait_idle()
    assert [s[2] for s in api.seen] == [1, 2]
    out = capfd.readouterr().out
    block = f"{head}\n\nAt:\n{trace_line(cls.onRtnOrder)}\n\n"
    assert out == block * 2
    api.exit()


def test_hook_called_from_python_through_the_class_prints_instead_of_raising(quiet, capfd):
    cls = raising(ValueError("direct"))
    api = make(cls)
    assert qxfuture.FutureApi.onRtnOrder(api, {"a": 1}, {}, 5, False) is None
    assert [s[:4] for s in api.seen] == [({"a": 1}, {}, 5, False)]
    assert capfd.readouterr().out.startswith("ValueError: direct\n\nAt:\n")
    api.exit()


def test_attribute_that_is_not_callable_is_reported_in_one_line(quiet, capfd):
    class NotCallable(qxfuture.FutureApi):
        onRtnOrder = 5

    api = make(NotCallable)
    quiet.fire(ORDER, None)
    quiet.fire("IFutureEvent::OnFrontConnected")
    quiet.wait_idle()
    assert capfd.readouterr().out == "Object of type 'int' is not an instance of 'function'\n"
    api.exit()


def test_override_assigned_after_a_miss_is_not_called(quiet):
    class Late(qxfuture.FutureApi):
        pass

    api = make(Late)
    quiet.fire(ORDER, None)
    quiet.wait_idle()
    calls = []
    Late.onRtnOrder = lambda self, *args: calls.append(args)
    quiet.fire(ORDER, None)
    quiet.wait_idle()
    assert calls == []
    api.exit()


def test_override_on_the_instance_is_called(quiet):
    class Sub(qxfuture.FutureApi):
        pass

    api = make(Sub)
    calls = []
    api.onRtnOrder = lambda *args: calls.append(args)
    quiet.fire(ORDER, None, reqid=3)
    quiet.wait_idle()
    assert calls == [({}, {}, 3, True)]
    api.exit()


def test_synchronous_callback_runs_on_the_calling_thread(quiet):
    api = make(OrderOnly)
    quiet.fire(ORDER, None, reqid=11, sync=True)
    # Delivered before fire() returned, on this thread.
    assert [(s[2], s[4]) for s in api.seen] == [(11, threading.get_ident())]
    api.exit()


def test_answers_inside_a_request_arrive_before_it_returns(td, fut):
    td.set_sync(True)
    assert fut.reqUserLogin({"UserId": "u", "UserPwd": "p"}, 21) is True
    events = drain(fut)
    assert [e[0] for e in events] == ["onRspUserLogin", "onRspAccount"]
    assert events[0][1] == ({"ErrorID": 0, "ErrorMsg": ""}, 21, True)


def test_nested_callback_of_the_running_hook_is_not_dispatched_to_it(td):
    class Nested(qxfuture.FutureApi):
        def __init__(self):
            super().__init__()
            self.calls = []

        def onRspUserLogin(self, error, reqid, last):
            self.calls.append(reqid)
            if reqid == 1:
                self.reqUserLogin({}, 2)  # answered synchronously, inside this override

    api = make(Nested)
    td.set_sync(True)
    api.reqUserLogin({}, 1)
    td.set_sync(False)
    assert api.calls == [1]
    api.exit()


def test_many_threads_deliver_to_one_instance(quiet):
    api = make(OrderOnly)
    flood = quiet.flood(ORDER, None, count=500, threads=4)
    assert flood.wait() == 2000
    assert len(api.seen) == 2000
    assert len({s[4] for s in api.seen}) == 4
    api.exit()


# ---- library text ------------------------------------------------------------------------------

QUESTION = "IFutureEvent::OnRspQuestion"


def question_with(text):
    rec = F.CFutureRspQuestionField()
    rec.QuestionCN = text
    rec.QuestionEN = b"plain"
    return rec


@pytest.mark.parametrize("raw, text", [
    (b"", ""),
    (b"abc", "abc"),
    ("中文 é".encode(), "中文 é"),                       # UTF-8 passes unchanged
    (b"\xd6\xd0\xce\xc4", "中文"),                      # GBK, the library's own encoding
    (b"abc\xd6\xd0", "abc中"),
    (b"ab\xff", "ab\ufffd"),                            # neither: the byte becomes U+FFFD
    (b"abc\xd6", "abc\ufffd"),                          # a lead byte cut off by the end of the text
    (b"\xd6\xd0\xffx", "中\ufffdx"),
    (b"\x80", "€"),                                    # code page 936 has the euro sign there
    (b"\xc3\xa9\xd6\xd0", "茅中"),                    # not UTF-8 as a whole: all of it is GBK
])
def test_text_that_is_not_utf8_is_decoded_leniently(quiet, raw, text):
    class Questions(qxfuture.FutureApi):
        pass

    api = make(Questions)
    got = []
    api.onRspQuestion = lambda data, error, reqid, last: got.append(data)
    quiet.fire(QUESTION, question_with(raw))
    quiet.wait_idle()
    assert got[0]["QuestionCN"] == text
    assert got[0]["QuestionEN"] == "plain"
    api.exit()


def test_error_message_fills_the_field_without_reading_past_it(quiet):
    api = make(OrderOnly)
    err = error_record(F.CFutureRspInfoField, 0, b"m" * 256)
    quiet.fire(ORDER, None, err)
    quiet.wait_idle()
    assert api.seen[0][1] == {"ErrorID": 0, "ErrorMsg": "m" * 256}
    assert list(api.seen[0][1]) == ["ErrorID", "ErrorMsg"]
    api.exit()

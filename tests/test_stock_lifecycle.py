"""What is particular to the stock module's class: its separation from the futures class."""
import qxfuture
import qxstock


def test_the_class_is_module_local_and_separate_from_the_futures_class():
    assert not issubclass(qxstock.StockApi, qxfuture.FutureApi)
    assert qxstock.StockApi.__module__ == "qxstock"


def test_a_subclass_hook_called_from_python_reaches_the_override():
    seen = []

    class Sub(qxstock.StockApi):
        def onRtnTrade(self, data, error, reqid, last):
            seen.append(reqid)

    Sub().onRtnTrade({}, {}, 3, True)
    assert seen == [3]
